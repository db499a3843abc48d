#ifndef FUZZ_SUPPORT_FUZZAPPLICATION_H
#define FUZZ_SUPPORT_FUZZAPPLICATION_H

#include <functional>

// The Qt application object of a target, made on first use and kept for the whole run.
class FuzzApplication {
public:
  // Enough for event loops, timers and queued signals.
  static void ensureCore();
  // For widgets; drawn on the offscreen platform, so no display is needed.
  static void ensureWidgets();
  // Runs the event loop until `done` holds; false when it still does not after `timeoutMs`.
  static bool processUntil(const std::function<bool()> &done, int timeoutMs);
  // Delivers whatever is due now, and what that delivery posts in turn.
  static void processPending();
};

#endif
