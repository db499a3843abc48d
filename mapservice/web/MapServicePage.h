#ifndef MAPSERVICE_MAPSERVICEPAGE_H
#define MAPSERVICE_MAPSERVICEPAGE_H

#include <QWebPage>

namespace mapservice {

// A web page for the embedded map: script dialogs and console messages are logged instead of
// shown (nothing modal can block the caller), no window, plug-in or file chooser is ever created,
// the page never navigates away from the service, and a long-running script is interrupted when
// the engine asks. QtWebKit 5.212 arms no script time limit and never asks; its script engine's
// time-limit call is not exported either, so a script that never ends still blocks its caller.
class MapServicePage : public QWebPage {
  Q_OBJECT
public:
  explicit MapServicePage(QObject *parent = nullptr);

signals:
  void navigationRefused(const QUrl &url);

public slots:
  // Always yes: nothing the map runs takes long.
  bool shouldInterruptJavaScript() override;

protected:
  bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                               NavigationType type) override;
  QWebPage *createWindow(WebWindowType type) override;
  QObject *createPlugin(const QString &classId, const QUrl &url, const QStringList &paramNames,
                        const QStringList &paramValues) override;
  QString chooseFile(QWebFrame *frame, const QString &suggestedFile) override;
  void javaScriptAlert(QWebFrame *frame, const QString &message) override;
  bool javaScriptConfirm(QWebFrame *frame, const QString &message) override;
  bool javaScriptPrompt(QWebFrame *frame, const QString &message, const QString &defaultValue,
                        QString *result) override;
  void javaScriptConsoleMessage(const QString &message, int lineNumber,
                                const QString &sourceId) override;
};

} // namespace mapservice

#endif
