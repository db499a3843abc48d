#ifndef ZELVANEMAPSVIEW_EVENTWAIT_H
#define ZELVANEMAPSVIEW_EVENTWAIT_H

#include <functional>

namespace dov {

// Waiting on the GUI thread without blocking it, for code that runs inside an event handler and
// must let every event through meanwhile (repaints, timers, the page's answers, user input): the
// geocoding run and its lookups. Each wait runs an event loop of its own, so that quitting the
// application ends it at once: QCoreApplication::exit() ends every running event loop, and any new
// one returns at once until the main loop has returned.
class EventWait {
public:
  enum class End { Done, TimedOut, Quitting };

  // Processes events until `done()` holds, `timeoutMs` have passed or the application quits.
  // `done()` is asked after each turn of the loop when `tickMs` is 0 (the wait then keeps the
  // thread busy), otherwise every `tickMs`.
  static End until(const std::function<bool()> &done, int timeoutMs, int tickMs);
  // One turn: the pending events are processed once. False when the application is quitting.
  static bool processPendingEvents();
};

} // namespace dov

#endif
