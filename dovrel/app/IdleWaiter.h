#ifndef DOVREL_APP_IDLEWAITER_H
#define DOVREL_APP_IDLEWAITER_H

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Signals once the application has gone quiet: no repaint, timer, queued call, socket or
// deferred deletion for `quiet` milliseconds, then `settle` more; or after `limit` milliseconds
// whatever happens. Views that load pages, wait and then draw are done by then.
class IdleWaiter : public QObject {
  Q_OBJECT
public:
  IdleWaiter(int quiet, int settle, int limit, QObject *parent = nullptr);
  ~IdleWaiter() override;

  // True when the limit was reached before the application went quiet.
  bool timedOut() const { return gaveUp; }

  bool eventFilter(QObject *watched, QEvent *event) override;

signals:
  void idle();

private:
  void check();

  int quiet;
  int settle;
  int limit;
  QTimer poll;
  QElapsedTimer sinceStart;
  QElapsedTimer sinceActivity;
  bool gaveUp = false;
};

#endif
