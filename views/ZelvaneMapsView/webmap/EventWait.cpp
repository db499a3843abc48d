#include "views/ZelvaneMapsView/webmap/EventWait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace dov {

EventWait::End EventWait::until(const std::function<bool()> &done, int timeoutMs, int tickMs) {
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  // Stays unset when something other than the tick ended the loop: only quitting does that.
  bool ended = false;
  End end = End::Quitting;
  QTimer tick;
  tick.setInterval(tickMs);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done()) {
      end = End::Done;
    } else if (clock.elapsed() >= timeoutMs) {
      end = End::TimedOut;
    } else {
      return;
    }
    ended = true;
    tick.stop();
    loop.quit();
  });
  tick.start();
  loop.exec();
  return ended ? end : End::Quitting;
}

bool EventWait::processPendingEvents() {
  return until([] { return false; }, 0, 0) != End::Quitting;
}

} // namespace dov
