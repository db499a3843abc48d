#include "FakeLog.h"

QStringList &fakeLog() {
  // Never freed: plug-in samples log as they go at exit, after ordinary statics.
  static auto *lines = new QStringList;
  return *lines;
}
