/*
 * Defines getaddrinfo in the program itself, so that calls land here, leave their name in a shared
 * set and then go on to the next definition, found through dlsym. One mutex covers each use of the
 * set, because lookups and the test's questions come from different threads.
 */
#include "NameLookups.h"

#include <QMutex>
#include <QSet>

#include <cstring>
#include <dlfcn.h>
#include <netdb.h>

namespace {

// A function-local static is built on first use, so a lookup made during static initialisation
// already finds the lock ready. The set below works the same way.
QMutex &lookupsLock() {
  static QMutex lock;
  return lock;
}

QSet<QString> &lookedUpNames() {
  static QSet<QString> names;
  return names;
}

bool endsWith(const char *name, const char *suffix) {
  const size_t length = std::strlen(name), suffixLength = std::strlen(suffix);
  return length >= suffixLength && std::strcmp(name + length - suffixLength, suffix) == 0;
}

} // namespace

bool NameLookups::wasLookedUp(const QString &name) {
  QMutexLocker locker(&lookupsLock());
  return lookedUpNames().contains(name);
}

void NameLookups::forgetAll() {
  QMutexLocker locker(&lookupsLock());
  lookedUpNames().clear();
}

// Takes the place of the C library's resolver entry for the whole program; lookups run on Qt's
// lookup threads.
extern "C" int getaddrinfo(const char *node, const char *service, const struct addrinfo *hints,
                           struct addrinfo **result) {
  using Resolver = int (*)(const char *, const char *, const struct addrinfo *, struct addrinfo **);
  static const auto systemResolver = reinterpret_cast<Resolver>(dlsym(RTLD_NEXT, "getaddrinfo"));
  // A null node is allowed when only a service is given; there is no name to record then.
  if (node) {
    {
      // The inner scope drops the lock before the system resolver runs, which may block for a long
      // time.
      QMutexLocker locker(&lookupsLock());
      lookedUpNames().insert(QString::fromUtf8(node));
    }
    if (endsWith(node, NameLookups::kProbeNameSuffix)) {
      return EAI_NONAME;
    }
  }
  return systemResolver(node, service, hints, result);
}
