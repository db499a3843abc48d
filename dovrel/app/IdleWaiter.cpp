/*
 * Watches the events of the whole application through a filter on the application object and
 * restarts a clock at each one that counts as work; a timer polls that clock and, once it has run
 * long enough or the limit is reached, schedules idle().
 */
#include "dovrel/app/IdleWaiter.h"

#include <QCoreApplication>
#include <QWidget>

IdleWaiter::IdleWaiter(int quiet, int settle, int limit, QObject *parent)
    : QObject(parent), quiet(quiet), settle(settle), limit(limit) {
  QCoreApplication::instance()->installEventFilter(this);
  sinceStart.start();
  sinceActivity.start();
  poll.setInterval(50);
  connect(&poll, &QTimer::timeout, this, &IdleWaiter::check);
  poll.start();
}

IdleWaiter::~IdleWaiter() { QCoreApplication::instance()->removeEventFilter(this); }

bool IdleWaiter::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::Timer:
    // Our own polling, and widget timers such as a blinking text cursor, are no work.
    if (watched == &poll || watched->isWidgetType())
      break;
    sinceActivity.restart();
    break;
  case QEvent::UpdateRequest:
  case QEvent::Paint:
  case QEvent::MetaCall:
  case QEvent::SockAct:
  case QEvent::DeferredDelete:
    sinceActivity.restart();
    break;
  default:
    break;
  }
  return false;
}

void IdleWaiter::check() {
  const bool quietEnough = sinceActivity.elapsed() >= quiet;
  gaveUp = !quietEnough && sinceStart.elapsed() >= limit;
  if (!quietEnough && !gaveUp)
    return;
  poll.stop();
  // From here on new activity no longer counts: the settle time runs out whatever happens, and
  // idle() is emitted once.
  QCoreApplication::instance()->removeEventFilter(this);
  QTimer::singleShot(settle, this, &IdleWaiter::idle);
}
