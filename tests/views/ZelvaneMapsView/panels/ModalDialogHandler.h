#ifndef TESTS_ZELVANEMAPSVIEW_PANELS_MODALDIALOGHANDLER_H
#define TESTS_ZELVANEMAPSVIEW_PANELS_MODALDIALOGHANDLER_H

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

// Answers the next modal dialog of type Dialog from inside its event loop, so that a slot which
// opens a blocking dialog can be tested: `handler` gets the dialog and must close it. A dialog
// that never shows within two seconds leaves `handler` uncalled.
template <class Dialog> void handleNextModalDialog(std::function<void(Dialog *)> handler) {
  auto *poll = new QTimer();
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(poll, &QTimer::timeout, [poll, started, handler] {
    auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      poll->stop();
      poll->deleteLater();
      handler(dialog);
    } else if (started->elapsed() > 2000) {
      poll->stop();
      poll->deleteLater();
    }
  });
  poll->start(20);
}

#endif
