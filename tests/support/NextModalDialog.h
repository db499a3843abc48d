#ifndef TESTS_SUPPORT_NEXTMODALDIALOG_H
#define TESTS_SUPPORT_NEXTMODALDIALOG_H

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Calls `handler` from inside the event loop of the next modal dialog of type Dialog, so that code
// that blocks on a dialog can be tested; `handler` must close the dialog. A dialog that does not
// show within `limitMs` leaves `handler` uncalled, and the polling stops.
template <class Dialog>
void answerNextModalDialog(int limitMs, std::function<void(Dialog *)> handler) {
  auto *poll = new QTimer();
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(poll, &QTimer::timeout, [poll, started, limitMs, handler] {
    auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
    const bool shown = dialog && dialog->isVisible();
    if (!shown && started->elapsed() <= limitMs)
      return;
    poll->stop();
    poll->deleteLater();
    if (shown)
      handler(dialog);
  });
  poll->start(20);
}

// Closes every modal dialog that stays open longer than `limitMs`, so that code which should not
// have opened one ends all the same; `tripped()` names the dialogs it closed.
class ModalDialogWatchdog {
public:
  explicit ModalDialogWatchdog(int limitMs) {
    QObject::connect(&poll, &QTimer::timeout, [this, limitMs] {
      QWidget *dialog = QApplication::activeModalWidget();
      if (dialog != watched) {
        watched = dialog;
        shown.start();
      } else if (dialog && shown.elapsed() > limitMs) {
        closed << dialog->windowTitle();
        dialog->close();
      }
    });
    poll.start(50);
  }
  QString tripped() const {
    return closed.isEmpty()
               ? QString()
               : QStringLiteral("a modal dialog was still open after the time bound: ") +
                     closed.join(QStringLiteral(", "));
  }

private:
  QTimer poll;
  QWidget *watched = nullptr;
  QElapsedTimer shown;
  QStringList closed;
};

#endif
