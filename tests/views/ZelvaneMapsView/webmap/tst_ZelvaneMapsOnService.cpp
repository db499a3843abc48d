/*
 * Drives one real map widget against a map service whose tiles never arrive and whose geocoding
 * answers are queued by the test. The widget and service are built once, before the first test,
 * and shared by nearly all slots, so centre, zoom and timeout carry over from one slot to the next
 * in declaration order. View tests set a position through the widget and read it back from the
 * page. Geocoding tests queue one answer, make one lookup, then compare the status, the
 * coordinates and what the backend received. At the end the widget goes first, and the surviving
 * service is asked which URLs it refused.
 */
#include <QWebFrame>
#include <QtTest>
#include <memory>

#include "dovrel/core/Graph.h"
#include "mapservice/tiles/TileSource.h"
#include "mapservice/web/MapService.h"
#include "support/ScriptedGeocoderBackend.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

using LatLng = std::pair<double, double>;
using Script = ScriptedGeocoderBackend::Answer;
using mapservice::GeocodeStatus;
// QTest::addColumn and QFETCH carry values through QVariant, so both column types must be
// registered as metatypes before the test class uses them.
Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(LatLng)

namespace {
// Requests are dropped without a reply, so the tests on the shared widget depend on the map's
// geometry and not on any imagery being drawn.
class SilentTiles : public mapservice::TileSource {
  void requestTile(quint64, const mapservice::TileKey &) override {}
};

// Compares the two axes separately in plain degrees, bounds included. Longitudes are not wrapped:
// 179.9 and -179.9 count as 359.8 apart.
bool near(const LatLng &a, const LatLng &b, double tolerance) {
  return std::abs(a.first - b.first) <= tolerance && std::abs(a.second - b.second) <= tolerance;
}

// Ten significant digits keep differences of the order of the 1e-4 tolerances visible in failure
// messages.
QString text(const LatLng &latLng) {
  return QStringLiteral("(%1, %2)").arg(latLng.first, 0, 'g', 10).arg(latLng.second, 0, 'g', 10);
}
} // namespace

// The widget on the map service's own script API, with a scripted geocoder backend: the page
// works with the real map, and the geocoding exchange gives each status the backend answers.
class TestZelvaneMapsOnService : public QObject {
  Q_OBJECT

private:
  // Members are destroyed in reverse order, so the widget goes before the service, and the service
  // before the tile source and geocoder it was given by raw pointer. Keep this order when adding
  // members.
  SilentTiles tiles;
  ScriptedGeocoderBackend geocoder;
  std::unique_ptr<mapservice::MapService> service;
  std::unique_ptr<dov::ZelvaneMaps> maps;

  // Stands for "no result written": it differs from every coordinate the tests expect, so a lookup
  // that fails must hand it back unchanged.
  static const LatLng untouched;

private slots:
  // The page loads asynchronously, so the last check keeps the event loop running until it reports
  // ready. The fixed 800 by 600 size matters later: the projection test expects the centre at
  // pixel (400, 300).
  void initTestCase() {
    service.reset(new mapservice::MapService(&tiles, &geocoder));
    maps.reset(new dov::ZelvaneMaps(nullptr, service.get()));
    maps->resize(800, 600);
    maps->show();
    QVERIFY(QTest::qWaitForWindowExposed(maps.get()));
    QTRY_VERIFY_WITH_TIMEOUT(maps->pageInit(), 10000);
  }

  void cleanupTestCase() {
    // Destroying the widget first means that anything its page requested up to the end is included
    // in the service's list.
    maps.reset();
    QCOMPARE(service->refusedUrls(), QStringList());
  }

  // Without an injected service the widget runs the offline one, tiles and gazetteer included.
  void ownServiceByDefault() {
    dov::ZelvaneMaps own;
    own.resize(400, 300);
    own.show();
    QVERIFY(own.getMapService() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(own.pageInit(), 10000);
    QCOMPARE(own.getCurrentMapZoom(), 5);
    LatLng latLng = untouched;
    // Multiple matches are skipped here, so an ambiguous name is an acceptable outcome too.
    // Coordinates are checked for "OK" alone, and within half a degree, since the gazetteer's
    // exact point is not what is tested.
    const std::string status = own.getLatLngForAddress(QStringLiteral("Bordeaux"), latLng, true);
    QVERIFY2(status == "OK" || status == "MULTIPLE_RESULTS", status.c_str());
    if (status == "OK") {
      QVERIFY2(near(latLng, LatLng(44.84, -0.58), 0.5), qPrintable(text(latLng)));
    }
    QCOMPARE(own.getMapService()->refusedUrls(), QStringList());
  }

  // The widget's own page is locked down as the service's pages are: no socket or database of the
  // engine's own is left to its scripts.
  void pageHasNoSocketsOrDatabase() {
    // In JavaScript typeof gives "undefined" for a missing global instead of throwing, so one
    // joined string checks the three names at once.
    QCOMPARE(maps->getMainFrame()
                 ->evaluateJavaScript(QStringLiteral(
                     "[typeof WebSocket, typeof Worker, typeof openDatabase].join(' ')"))
                 .toString(),
             QStringLiteral("undefined undefined undefined"));
  }

  // Must stay ahead of the slots that move the shared map, because it reads the state left by page
  // start-up. The slots before it use a widget of their own or leave the view alone.
  void mapStartsAtTheInitialCentreAndZoom() {
    QVERIFY2(near(maps->getCurrentMapCenter(), LatLng(44.8084, -0.596805), 1e-4),
             qPrintable(text(maps->getCurrentMapCenter())));
    QCOMPARE(maps->getCurrentMapZoom(), 5);
    // 256 pixels per tile, 2^5 tiles across, plus one.
    QCOMPARE(maps->getWorldWidth(), 8193);
  }

  void projectionsAreInverse_data() {
    QTest::addColumn<LatLng>("latLng");
    QTest::newRow("initial centre") << LatLng(44.8084, -0.596805);
    QTest::newRow("south-west of it") << LatLng(40.5, -5.25);
    QTest::newRow("north-east of it") << LatLng(48.25, 6.75);
  }

  // Goes from coordinates to a whole pixel and back. Rounding shifts the point by up to half a
  // pixel, about 0.022 degrees of longitude at zoom 5, which the 0.05 tolerance absorbs.
  void projectionsAreInverse() {
    QFETCH(LatLng, latLng);
    // Recentring for every row makes the rows independent of each other and gives the centre check
    // below its known point.
    maps->setMapCenter(44.8084, -0.596805);
    const dov::Coord pixel = maps->getPixelPosOnScreenForLatLng(latLng.first, latLng.second);
    const LatLng back =
        maps->getLatLngForPixelPosOnScreen(qRound(pixel.getX()), qRound(pixel.getY()));
    // One pixel at zoom 5 is about 0.044 degrees of longitude.
    QVERIFY2(near(back, latLng, 0.05), qPrintable(text(back)));
    // The centre of the map is the centre of the widget.
    const dov::Coord centre = maps->getPixelPosOnScreenForLatLng(44.8084, -0.596805);
    QVERIFY(std::abs(centre.getX() - 400) <= 1 && std::abs(centre.getY() - 300) <= 1);
  }

  void centreZoomAndPanMoveTheMap() {
    // 25 is beyond the largest zoom; the request is expected to be cut to 20, not ignored.
    maps->setCurrentZoom(25);
    QCOMPARE(maps->getCurrentMapZoom(), 20);
    maps->setCurrentZoom(7);
    QCOMPARE(maps->getCurrentMapZoom(), 7);
    maps->setMapCenter(48.8566, 2.3522);
    QVERIFY(near(maps->getCurrentMapCenter(), LatLng(48.8566, 2.3522), 1e-4));
    const LatLng before = maps->getCurrentMapCenter();
    // At zoom 7 the world is 256 * 128 = 32768 pixels wide, so 200 pixels are about 2.2 degrees of
    // longitude. A positive x moves the centre east, and the latitude must hold.
    maps->panMap(200, 0);
    const LatLng after = maps->getCurrentMapCenter();
    QVERIFY2(after.second > before.second + 1 && std::abs(after.first - before.first) < 1e-3,
             qPrintable(text(after)));
    maps->setCurrentZoom(5);
  }

  void boundsFitTheCorners() {
    // Coord takes longitude as x and latitude as y, the reverse of LatLng. The corners are
    // north-west (55, -10) and south-east (40, 20), a rectangle 30 degrees wide and 15 high.
    maps->setMapBounds(dov::Coord(-10, 55, 0), dov::Coord(20, 40, 0));
    const LatLng sw = maps->getMapCurrentSouthWestLatLng();
    const LatLng ne = maps->getMapCurrentNorthEastLatLng();
    QVERIFY2(sw.first <= 40 && sw.second <= -10 && ne.first >= 55 && ne.second >= 20,
             qPrintable(text(sw) + text(ne)));
    // Fitted, not just contained: the rectangle fills at least half of one direction.
    QVERIFY(ne.second - sw.second < 60 || ne.first - sw.first < 30);
  }

  // One node gives bounds without width or height, so the centre is what can be checked exactly.
  void graphBoundsCentreOnASingleNode() {
    dov::Graph graph;
    const dov::node n = graph.addNode();
    maps->setMapBounds(&graph, {{n, LatLng(35.6762, 139.6503)}});
    QVERIFY2(near(maps->getCurrentMapCenter(), LatLng(35.6762, 139.6503), 1e-3),
             qPrintable(text(maps->getCurrentMapCenter())));
    // No node of the table in the graph: the page gets empty bounds and the map stays.
    maps->setMapBounds(&graph, {{dov::node(5), LatLng(0, 0)}});
    // The graph holds a single node, so the table's entry for node 5 must be passed over; had it
    // been used, the centre would have gone to (0, 0).
    QVERIFY(near(maps->getCurrentMapCenter(), LatLng(35.6762, 139.6503), 1e-3));
    // The view switches have no result to compare; the zoom query after them shows that the page
    // still answers.
    maps->switchToSatelliteView();
    maps->switchToTerrainView();
    maps->switchToHybridView();
    maps->switchToRoadMapView();
    QVERIFY(maps->getCurrentMapZoom() > 0);
  }

  // Rows pair a scripted answer with the status and coordinates the widget must report. Wherever
  // the status is not "OK", the coordinates expected are the sentinel.
  void geocodingStatus_data() {
    QTest::addColumn<Script>("answer");
    QTest::addColumn<bool>("skipMultipleResults");
    QTest::addColumn<QString>("status");
    QTest::addColumn<LatLng>("latLng");
    const auto match = &ScriptedGeocoderBackend::match;
    QTest::newRow("one match") << ScriptedGeocoderBackend::ok(
                                      {match(QStringLiteral("Bordeaux, France"), 44.8378, -0.5792)})
                               << true << "OK" << LatLng(44.8378, -0.5792);
    QTest::newRow("one match, answered late")
        << ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon, France"), 45.764, 4.8357)}, 300)
        << true << "OK" << LatLng(45.764, 4.8357);
    const QVector<mapservice::GeocodeMatch> two = {
        match(QStringLiteral("Paris, France"), 48.8566, 2.3522),
        match(QStringLiteral("Paris, TX, USA"), 33.6609, -95.5555)};
    QTest::newRow("several matches, skipped")
        << ScriptedGeocoderBackend::ok(two) << true << "MULTIPLE_RESULTS" << untouched;
    // Without a dialog installed the first match is taken.
    QTest::newRow("several matches, no dialog")
        << ScriptedGeocoderBackend::ok(two) << false << "OK" << LatLng(48.8566, 2.3522);
    const QList<QPair<GeocodeStatus, QString>> refusals = {
        {GeocodeStatus::ZeroResults, "ZERO_RESULTS"},
        {GeocodeStatus::OverQueryLimit, "OVER_QUERY_LIMIT"},
        {GeocodeStatus::RequestDenied, "REQUEST_DENIED"},
        {GeocodeStatus::InvalidRequest, "INVALID_REQUEST"},
        {GeocodeStatus::UnknownError, "UNKNOWN_ERROR"}};
    for (const auto &refusal : refusals) {
      QTest::newRow(qPrintable(refusal.second))
          << ScriptedGeocoderBackend::status(refusal.first) << true << refusal.second << untouched;
    }
    // When the wait runs out there is no status to pass on, so the widget reports an empty string.
    QTest::newRow("no answer") << ScriptedGeocoderBackend::noAnswer() << true << "" << untouched;
  }

  // Queues the answer before the lookup, since the call returns its status directly and leaves no
  // later moment to supply one.
  void geocodingStatus() {
    QFETCH(Script, answer);
    QFETCH(bool, skipMultipleResults);
    QFETCH(QString, status);
    QFETCH(LatLng, latLng);
    geocoder.enqueue(answer);
    // Long enough for any late answer on a loaded machine, short for the one that never comes.
    maps->setGeocodingTimeout(answer.neverAnswer ? 500 : 10000);
    // The backend is shared by the rows and keeps counting, so the check below uses the
    // difference.
    const int requestsBefore = geocoder.requestCount();
    // Quotes, a backslash, a line feed and U+2028 would each break or alter a script string
    // literal if inserted unescaped. The backend must receive the address character for character.
    const QString address = QStringLiteral("1 \"Quai\" des Chartrons\\\nBordeaux\u2028");
    LatLng result = untouched;
    QCOMPARE(
        QString::fromStdString(maps->getLatLngForAddress(address, result, skipMultipleResults)),
        status);
    QCOMPARE(result, latLng);
    // Exactly one request is expected for every row, so a refusal or a timeout must not lead to a
    // retry.
    QCOMPARE(geocoder.requestCount(), requestsBefore + 1);
    QCOMPARE(geocoder.addresses().last(), address);
    maps->setGeocodingTimeout(10000);
  }
};

const LatLng TestZelvaneMapsOnService::untouched(7, 8);

// The class with Q_OBJECT lives in a .cpp, so moc's output has to be included here, after the
// class definition.
QTEST_MAIN(TestZelvaneMapsOnService)
#include "tst_ZelvaneMapsOnService.moc"
