#include "fuzz/support/FuzzApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Qt keeps references to argc and argv for the application's lifetime.
int argumentCount = 1;
char programName[] = "fuzzer";
char *arguments[] = {programName, nullptr};

// Rounds of delivery for processPending: a queued signal that queues another is rare beyond two.
constexpr int kPendingRounds = 4;

} // namespace

void FuzzApplication::ensureCore() {
  if (!QCoreApplication::instance())
    new QCoreApplication(argumentCount, arguments);
}

void FuzzApplication::ensureWidgets() {
  if (!QCoreApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argumentCount, arguments);
  }
}

bool FuzzApplication::processUntil(const std::function<bool()> &done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.hasExpired(timeoutMs))
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void FuzzApplication::processPending() {
  for (int round = 0; round < kPendingRounds; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}
