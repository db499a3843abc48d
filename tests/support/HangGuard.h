#ifndef TESTS_SUPPORT_HANGGUARD_H
#define TESTS_SUPPORT_HANGGUARD_H

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Ends the test program, saying what hung, when the guarded work has not finished within `limit`:
// for work that cannot be interrupted from the event loop (a blocking read, a tight loop).
class HangGuard {
public:
  HangGuard(const char *what, std::chrono::seconds limit)
      : watcher([this, what, limit] {
          std::unique_lock<std::mutex> lock(mutex);
          if (!finishedCondition.wait_for(lock, limit, [this] { return finished; })) {
            std::fprintf(stderr, "HangGuard: %s did not finish within %lld s\n", what,
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
          }
        }) {}

  ~HangGuard() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      finished = true;
    }
    finishedCondition.notify_one();
    watcher.join();
  }

  HangGuard(const HangGuard &) = delete;
  HangGuard &operator=(const HangGuard &) = delete;

private:
  std::mutex mutex;
  std::condition_variable finishedCondition;
  bool finished = false;
  std::thread watcher;
};

#endif
