/*
 * Builds the service on the fakes or on its own defaults, fills the loader address into the HTML
 * template, and then drives the page through evaluated script statements.
 */
#include "MapPage.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWebFrame>

// tiles and geocoder are declared before service, so both exist when it receives their pointers.
MapPage::MapPage(Service kind)
    : service(kind == Service::Real ? std::make_unique<mapservice::MapService>()
                                    : std::make_unique<mapservice::MapService>(&tiles, geocoder.get())) {
  service->attach(&view);
  view.resize(kWidth, kHeight);
}

bool MapPage::load(const QUrl &baseUrl) {
  QFile file(QStringLiteral(DOV_SOURCE_DIR "/tests/mapservice/web/map-page.html"));
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  QString html = QString::fromUtf8(file.readAll());
  html.replace(QStringLiteral("@LOADER@"), mapservice::scriptLoaderUrl().toString());
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) {
    return false;
  }
  // The spy has to exist before setHtml, or a load that finishes early would go unseen.
  QSignalSpy loaded(&view, &QWebView::loadFinished);
  view.setHtml(html, baseUrl);
  if (!loaded.wait(10000) || !loaded.first().first().toBool()) {
    return false;
  }
  eval(QStringLiteral("init(44.8084000, -0.5968050)"));
  // typeof gives "undefined" for a missing map instead of raising a script error.
  return eval(QStringLiteral("typeof map")).toString() == QLatin1String("object");
}

QVariant MapPage::eval(const QString &statement) {
  return view.page()->mainFrame()->evaluateJavaScript(statement);
}

void MapPage::settle() {
  // No size equals -1, so at least one 50 ms wait runs. The loop ends after a wait that brought no
  // new request.
  int seen = -1;
  while (seen != tiles.requested.size()) {
    seen = tiles.requested.size();
    QTest::qWait(50);
  }
}
