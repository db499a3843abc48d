#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "support/HangGuard.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"
#include "views/ZelvaneMapsView/scene/UsableLatLng.h"

namespace {

using LatLng = std::pair<double, double>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// One row may take a few mode switches and the 500 ms settling pause of each attachment.
constexpr std::chrono::seconds kRowLimit(60);

// Records, in the page, every latitude/longitude the widget centres or fits the map on, and every
// statement that wrote a number as "nan" or "inf" (such a statement fails before it reaches the
// map, so only the names it reads give it away).
const char kRecorder[] = R"JS(
var sentToMap = [];
(function() {
  function note(what, latLng) {
    if (latLng) sentToMap.push(what + ' ' + latLng.lat() + ' ' + latLng.lng());
  }
  var setCenter = map.setCenter;
  map.setCenter = function(latLng) { note('centre', latLng); return setCenter.call(map, latLng); };
  var fit = setMapBounds;
  setMapBounds = function(points) {
    for (var i = 0; i < points.length; ++i) note('bound', points[i]);
    return fit(points);
  };
  ['nan', 'inf'].forEach(function(name) {
    Object.defineProperty(window, name, {
      get: function() { sentToMap.push('text ' + name); return NaN; }
    });
  });
})();
)JS";

bool isFinite(const dov::Coord &c) {
  return std::isfinite(c.getX()) && std::isfinite(c.getY()) && std::isfinite(c.getZ());
}

// Beyond the most frequent colour (the background of an empty frame), at least 3 % of the pixels
// show something: more than the mode combo box alone.
bool showsSomething(const QImage &frame) {
  QHash<QRgb, int> counts;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      ++counts[frame.pixel(x, y)];
    }
  }
  const int background = *std::max_element(counts.cbegin(), counts.cend());
  return frame.width() * frame.height() - background >= frame.width() * frame.height() * 3 / 100;
}

} // namespace

// Coordinates no map can show, entering through node properties, the table, a state record and
// the page: the run always ends, nothing that is not finite reaches the page or a camera, nodes
// without usable coordinates stay at the origin like nodes without any, and every mode still
// draws.
class TestHostileCoordinates : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> scene;
  dov::node paris, hostile;

  dov::ZelvaneMapsGraphicsView *view() { return scene->graphicsView; }
  dov::Camera &camera() {
    return view()->getGlMainWidget()->getScene()->getLayer("Main")->getCamera();
  }

  void setHostile(double latitude, double longitude) {
    scene->graph.getProperty<dov::DoubleProperty>("latitude")->setNodeValue(hostile, latitude);
    scene->graph.getProperty<dov::DoubleProperty>("longitude")->setNodeValue(hostile, longitude);
  }

  // Everything sent to the map since the last call is on or near the world: finite, a latitude
  // within the poles, a centre longitude within a turn beyond the antimeridian and a fitted corner
  // within half a turn more.
  void checkSentToMap() {
    const QStringList sent =
        scene->js(QStringLiteral("sentToMap.splice(0, sentToMap.length)")).toStringList();
    for (const QString &entry : sent) {
      const QStringList parts = entry.split(QLatin1Char(' '));
      QVERIFY2(parts.size() == 3 && parts[0] != QLatin1String("text"), qPrintable(entry));
      const double latitude = parts[1].toDouble();
      const double longitude = parts[2].toDouble();
      const double longitudeLimit = parts[0] == QLatin1String("centre") ? 540 : 720;
      QVERIFY2(std::isfinite(latitude) && std::fabs(latitude) <= 90 && std::isfinite(longitude) &&
                   std::fabs(longitude) <= longitudeLimit,
               qPrintable(entry));
    }
    const LatLng centre = scene->map()->getCurrentMapCenter();
    QVERIFY(std::isfinite(centre.first) && std::fabs(centre.second) <= 540);
  }

  void checkCamera() {
    const dov::Camera &shown = camera();
    QVERIFY(isFinite(shown.getCenter()) && isFinite(shown.getEyes()) && isFinite(shown.getUp()));
    for (double value : shown.getTransformMatrix().m) {
      QVERIFY(std::isfinite(value));
    }
    QVERIFY(isFinite(shown.screenTo3DWorld(dov::Coord(0, 0, 0))));
    QVERIFY(isFinite(shown.screenTo3DWorld(dov::Coord(view()->width(), view()->height(), 0))));
  }

  void checkPositions() {
    for (dov::node n : scene->graph.nodes()) {
      QVERIFY(isFinite(view()->getGeoLayout()->getNodeValue(n)));
    }
  }

  // Over Europe and Africa, where every mode has land to show.
  void checkEveryMode() {
    scene->view.viewTypeChanged(QStringLiteral("RoadMap"));
    scene->map()->setCurrentZoom(3);
    scene->map()->setMapCenter(30, 10);
    for (const char *mode : {"Satellite", "Polygon", "Globe", "Polygon", "RoadMap"}) {
      scene->view.viewTypeChanged(QString::fromLatin1(mode));
      checkPositions();
      checkCamera();
      checkSentToMap();
      if (scene->map()->isVisible()) {
        QVERIFY2(scene->waitForTiles(), "the map's tiles did not all arrive within 30 s");
      }
      QVERIFY2(showsSomething(scene->grabFrame()), mode);
    }
  }

private slots:
  void initTestCase() {
    scene.reset(new GeoSceneHarness(800, 600));
    QVERIFY(scene->exposed());
    paris = scene->graph.addNode();
    hostile = scene->graph.addNode();
    scene->graph.getProperty<dov::DoubleProperty>("latitude")->setNodeValue(paris, 48.8566);
    scene->graph.getProperty<dov::DoubleProperty>("longitude")->setNodeValue(paris, 2.3522);
    scene->graph.getProperty<dov::SizeProperty>("viewSize")->setAllNodeValue(dov::Size(4, 4, 4));
    scene->js(QString::fromLatin1(kRecorder));
    HangGuard guard("attaching the graph", kRowLimit);
    scene->view.setGraph(&scene->graph);
    checkSentToMap();
  }

  void cleanupTestCase() { scene.reset(); }

  void throughNodeProperties_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("usable");
    QTest::newRow("longitude 1e20") << 10.0 << 1e20 << true;
    QTest::newRow("longitude -1e20") << 10.0 << -1e20 << true;
    QTest::newRow("latitude NaN") << kNaN << 10.0 << false;
    QTest::newRow("longitude NaN") << 10.0 << kNaN << false;
    QTest::newRow("latitude +inf") << kInf << 10.0 << false;
    QTest::newRow("longitude -inf") << 10.0 << -kInf << false;
    QTest::newRow("north pole") << 90.0 << 0.0 << true;
    QTest::newRow("south pole") << -90.0 << 0.0 << true;
    QTest::newRow("latitude 91") << 91.0 << 0.0 << false;
    QTest::newRow("latitude -1e20") << -1e20 << 0.0 << false;
    QTest::newRow("longitude -180") << 0.0 << -180.0 << true;
    QTest::newRow("longitude 180") << 0.0 << 180.0 << true;
    QTest::newRow("longitude 540") << 0.0 << 540.0 << true;
  }

  void throughNodeProperties() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, usable);
    HangGuard guard(QTest::currentDataTag(), kRowLimit);
    setHostile(latitude, longitude);
    // As the host attaches the graph again: the table is computed and the map fitted to it.
    scene->view.setGraph(&scene->graph);

    const std::map<dov::node, LatLng> &table = view()->getNodeLatLng();
    QCOMPARE(table.count(hostile), size_t(usable ? 1 : 0));
    for (const auto &entry : table) {
      QVERIFY(dov::isUsableLatLng(entry.second.first, entry.second.second));
    }
    const dov::Coord placed = view()->getGeoLayout()->getNodeValue(hostile);
    if (usable) {
      // Kept as read in the table, drawn within reach of the world the map shows.
      QCOMPARE(table.at(hostile), LatLng(latitude, longitude));
      QVERIFY(std::fabs(placed.getX()) <= 1080);
      QVERIFY(std::fabs(placed.getY()) <=
              dov::latitudeToMercator(2 * dov::kMercatorLatitudeLimit) + 1e-3);
    } else {
      QCOMPARE(placed, dov::Coord(0, 0, 0));
    }
    checkPositions();
    checkCamera();
    checkSentToMap();
    checkEveryMode();
  }

  void tableSettersRefuseUnusablePairs() {
    HangGuard guard("table setters", kRowLimit);
    view()->setNodeLatLng({{paris, {48.8566, 2.3522}}, {hostile, {kNaN, 0}}});
    QCOMPARE(view()->getNodeLatLng().size(), size_t(1));
    const dov::edge e = scene->graph.addEdge(paris, hostile);
    view()->setEdgeBendsLatLng({{e, {{10, 10}, {kInf, 0}, {95, 0}, {20, 1e20}}}});
    QCOMPARE(view()->getEdgeBendsLatLng().at(e), std::vector<LatLng>({{10, 10}, {20, 1e20}}));
    view()->centerMapOnNode(paris);
    checkEveryMode();
    for (const dov::Coord &bend : view()->getGeoLayout()->getEdgeValue(e)) {
      QVERIFY(isFinite(bend) && std::fabs(bend.getX()) <= 1080);
    }
    scene->graph.delEdge(e);
  }

  void throughTheStateRecord_data() {
    QTest::addColumn<QString>("cameras");
    QTest::addColumn<bool>("taken");
    // Cameras of the polygon mode; the ordinary one looks at France.
    const QString form = QStringLiteral(
        "<cameras><layer name=\"Main\" center=\"%1\" eyes=\"%2\" up=\"0 1 0\" zoom=\"%3\" "
        "radius=\"%4\" d3=\"%5\"/></cameras>");
    QTest::newRow("ordinary") << form.arg("4.7 112 0", "4.7 112 10", "0.5", "10", "1") << true;
    QTest::newRow("far centre") << form.arg("1e20 1e20 0", "1e20 1e20 10", "0.5", "10", "1")
                                << false;
    QTest::newRow("huge zoom") << form.arg("4.7 112 0", "4.7 112 10", "1e300", "10", "1")
                               << false;
    QTest::newRow("tiny radius") << form.arg("4.7 112 0", "4.7 112 10", "0.5", "1e-300", "0")
                                 << false;
    QTest::newRow("huge radius") << form.arg("4.7 112 0", "4.7 112 10", "0.5", "1e300", "0")
                                 << false;
    QTest::newRow("far eyes") << form.arg("4.7 112 0", "4.7 112 3e38", "0.5", "10", "1")
                              << false;
    QTest::newRow("not numbers") << form.arg("nan nan nan", "inf 0 10", "nan", "inf", "1")
                                 << false;
  }

  void throughTheStateRecord() {
    QFETCH(QString, cameras);
    QFETCH(bool, taken);
    HangGuard guard(QTest::currentDataTag(), kRowLimit);
    setHostile(10, 20);
    scene->view.viewTypeChanged(QStringLiteral("Polygon"));
    const dov::Camera fitted = camera();
    dov::DataSet record;
    record.set("viewType", 4);
    record.set("cameras", cameras.toStdString());
    scene->view.setState(record);
    QCOMPARE(scene->view.viewType(), dov::ZelvaneMapsView::Polygon);
    checkCamera();
    if (taken) {
      QCOMPARE(camera().getCenter(), dov::Coord(4.7f, 112, 0));
    } else {
      // The camera the mode fitted to the map stays.
      QCOMPARE(camera().getCenter(), fitted.getCenter());
      QCOMPARE(camera().getEyes(), fitted.getEyes());
      QCOMPARE(camera().getZoomFactor(), fitted.getZoomFactor());
    }
    QVERIFY(showsSomething(scene->grabFrame()));
    checkEveryMode();
  }
};

QTEST_MAIN(TestHostileCoordinates)
#include "tst_HostileCoordinates.moc"
