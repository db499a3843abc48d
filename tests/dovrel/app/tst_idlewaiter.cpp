/*
 * Checks when IdleWaiter reports an idle application: soon if nothing happens or only a cursor
 * blinks, and at its limit if work keeps coming. Each test starts a waiter and spins the event
 * loop in QSignalSpy::wait() until the signal arrives.
 */
#include "dovrel/app/IdleWaiter.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

class TestIdleWaiter : public QObject {
  Q_OBJECT
private slots:
  void quietApplicationIsIdleSoon();
  void blinkingCursorIsNoWork();
  void busyApplicationIsIdleOnlyAtTheLimit();
};

void TestIdleWaiter::quietApplicationIsIdleSoon() {
  IdleWaiter waiter(200, 50, 5000);
  QSignalSpy idle(&waiter, &IdleWaiter::idle);
  QElapsedTimer clock;
  clock.start();
  QVERIFY(idle.wait(3000));
  // The first two times add up: 200 + 50 ms. The wait of 3000 ms stays below the limit of 5000, so
  // a signal at the limit would come too late.
  QVERIFY(clock.elapsed() >= 250);
  QVERIFY(!waiter.timedOut());
}

void TestIdleWaiter::blinkingCursorIsNoWork() {
  QLineEdit edit;
  edit.show();
  edit.setFocus();
  QVERIFY(QTest::qWaitForWindowExposed(&edit));
  IdleWaiter waiter(300, 0, 5000);
  QSignalSpy idle(&waiter, &IdleWaiter::idle);
  QVERIFY(idle.wait(3000));
  QVERIFY(!waiter.timedOut());
}

void TestIdleWaiter::busyApplicationIsIdleOnlyAtTheLimit() {
  // A page loading piece after piece: a queued call every 50 ms.
  QTimer work;
  work.setInterval(50);
  QObject target;
  connect(&work, &QTimer::timeout, &target, [&target] {
    QMetaObject::invokeMethod(&target, [] {}, Qt::QueuedConnection);
  });
  work.start();
  // With a call every 50 ms there is no quiet stretch of 300 ms, so only the limit of 1000 can end
  // the wait.
  IdleWaiter waiter(300, 0, 1000);
  QSignalSpy idle(&waiter, &IdleWaiter::idle);
  QElapsedTimer clock;
  clock.start();
  QVERIFY(idle.wait(5000));
  QVERIFY(clock.elapsed() >= 1000);
  QVERIFY(waiter.timedOut());
}

QTEST_MAIN(TestIdleWaiter)
#include "tst_idlewaiter.moc"
