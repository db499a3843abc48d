#ifndef TESTS_SUPPORT_FULLDISK_H
#define TESTS_SUPPORT_FULLDISK_H

#include <sys/resource.h>

#include <csignal>

// While it lives, no file this process writes can grow beyond `bytes`: writes past the limit fail
// as they would on a full disk (the signal such a write raises is ignored). The limit and the
// signal's handler are restored when it goes.
class FullDisk {
public:
  explicit FullDisk(rlim_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
      return;
    struct rlimit limited = saved;
    limited.rlim_cur = bytes;
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }

  ~FullDisk() {
    if (active)
      setrlimit(RLIMIT_FSIZE, &saved);
    if (oldHandler != SIG_ERR)
      std::signal(SIGXFSZ, oldHandler);
  }

  FullDisk(const FullDisk &) = delete;
  FullDisk &operator=(const FullDisk &) = delete;

  // Whether the limit was set.
  bool isActive() const { return active; }

private:
  struct rlimit saved {};
  void (*oldHandler)(int) = SIG_ERR;
  bool active = false;
};

#endif
