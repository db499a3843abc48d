/*
 * Each override replaces something the engine would show, open or load with a log line, a fixed
 * answer or nothing. Dialogs return at once with the negative answer, and factories for windows
 * and plug-ins return null. Navigation is the one case with a decision: the target is checked
 * against the service's address, and a refusal is signalled so that the owner can record it.
 */
#include "mapservice/web/MapServicePage.h"

#include "mapservice/web/MapService.h"

#include <QNetworkRequest>
#include <QtDebug>

namespace mapservice {

MapServicePage::MapServicePage(QObject *parent) : QWebPage(parent) {}

bool MapServicePage::shouldInterruptJavaScript() {
  qInfo("map page: interrupting a long-running script");
  return true;
}

bool MapServicePage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                             NavigationType type) {
  const QUrl url = request.url();
  // Empty addresses and about:blank reach no host, so they pass along with the service's own; the
  // base class still has the final say.
  if (isServiceUrl(url) || url.isEmpty() || url == QUrl(QStringLiteral("about:blank"))) {
    return QWebPage::acceptNavigationRequest(frame, request, type);
  }
  qInfo() << "map page: navigation refused:" << url.toDisplayString();
  emit navigationRefused(url);
  return false;
}

QWebPage *MapServicePage::createWindow(WebWindowType) {
  return nullptr;
}

QObject *MapServicePage::createPlugin(const QString &, const QUrl &, const QStringList &,
                                      const QStringList &) {
  return nullptr;
}

QString MapServicePage::chooseFile(QWebFrame *, const QString &) {
  return QString();
}

void MapServicePage::javaScriptAlert(QWebFrame *, const QString &message) {
  qInfo() << "map page alert:" << message;
}

bool MapServicePage::javaScriptConfirm(QWebFrame *, const QString &message) {
  qInfo() << "map page confirm (answered no):" << message;
  return false;
}

bool MapServicePage::javaScriptPrompt(QWebFrame *, const QString &message, const QString &,
                                      QString *) {
  qInfo() << "map page prompt (cancelled):" << message;
  // False means cancelled, so the result argument is left untouched.
  return false;
}

void MapServicePage::javaScriptConsoleMessage(const QString &message, int lineNumber,
                                              const QString &sourceId) {
  qInfo().noquote() << "map page console:" << message << QStringLiteral("(%1:%2)").arg(sourceId).arg(lineNumber);
}

} // namespace mapservice
