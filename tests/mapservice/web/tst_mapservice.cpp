// The map service as a whole: the real offline parts behind the page, and the served script.
#include "MapPage.h"

#include <QSignalSpy>
#include <QWebFrame>
#include <QtTest>

class TestMapService : public QObject {
  Q_OBJECT

private slots:
  void realServiceDrawsTilesAndGeocodes() {
    MapPage page(MapPage::Service::Real);
    QVERIFY(page.load());
    // Tiles come from the renderer; the attribution names the data.
    page.eval(QStringLiteral("var tile = new Image(); tile.onload = function () { tile.width_ = tile.naturalWidth; };"
                             "tile.src = '%1tiles/roadmap/5/15/11.png';")
                  .arg(mapservice::pageBaseUrl().toString()));
    QTRY_COMPARE_WITH_TIMEOUT(page.eval(QStringLiteral("tile.width_")).toInt(), 256, 20000);
    QVERIFY(page.text(QStringLiteral("document.querySelector('.leaflet-control-attribution').textContent"))
                .contains(QLatin1String("GeoNames")));

    page.eval(QStringLiteral("codeAddress('Bordeaux');"));
    QTRY_VERIFY(page.eval(QStringLiteral("geocodingDone()")).toBool());
    QCOMPARE(page.text(QStringLiteral("getGeocodingStatus()")), QStringLiteral("OK"));
    const QString location = page.text(QStringLiteral("getGeocodingResultLatLng(0)"));
    QVERIFY2(location.startsWith(QLatin1String("(44.8")), qPrintable(location));
    QCOMPARE(page.service->refusedRequestCount(), 0);
  }

  // The page may also be set without a base address.
  void pageWithoutBaseAddressWorks() {
    MapPage page;
    QVERIFY(page.load(QUrl()));
    page.settle();
    QVERIFY(!page.tiles.requested.isEmpty());
    page.eval(QStringLiteral("codeAddress('Lyon');"));
    QTRY_VERIFY(page.eval(QStringLiteral("geocodingDone()")).toBool());
    QCOMPARE(page.text(QStringLiteral("getGeocodingStatus()")), QStringLiteral("ZERO_RESULTS"));
    QCOMPARE(page.service->refusedUrls(), QStringList());
  }

  void servedScriptCanBeReplaced() {
    MapPage page;
    page.service->setApiScript("window.zelvane = { maps: { replaced: true } };");
    QVERIFY(!page.load()); // the page's own script needs the real API, so init cannot run
    QCOMPARE(page.text(QStringLiteral("String(zelvane.maps.replaced)")), QStringLiteral("true"));
    QCOMPARE(page.text(QStringLiteral("typeof L")), QStringLiteral("undefined"));
  }

  // The page may outlive its service: from then on it reaches nothing.
  void pageOutlivingItsServiceIsRefused() {
    MapPage page;
    QVERIFY(page.load());
    page.service.reset();
    page.eval(QStringLiteral("var probe = new Image(); probe.onerror = function () { probe.failed = true; };"
                             "probe.src = '%1tiles/roadmap/1/0/0.png';")
                  .arg(mapservice::pageBaseUrl().toString()));
    QTRY_VERIFY(page.eval(QStringLiteral("probe.failed")).toBool());
  }
};

QTEST_MAIN(TestMapService)
#include "tst_mapservice.moc"
