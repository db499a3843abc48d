#include <QtTest>
#include <cmath>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/graph/GlyphManager.h"

// The US airports example over the road map, the satellite map and in the polygon mode (no polygon
// map loaded: the same region over a plain background), saved into tests/output/scene/. The
// airports are attached as the host attaches a graph (their "latitude" and "longitude" place them
// and the map is fitted to them), and the big hubs are checked to be drawn on their own places.
class TestScreenshots : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<dov::Graph> airports;
  std::unique_ptr<GeoSceneHarness> scene;
  const QRgb nodeColour = qRgb(220, 30, 30);

  // The busiest hubs, far enough apart not to hide one another.
  std::vector<dov::node> hubs() const {
    const QStringList codes = {"ATL", "ORD", "DFW", "DEN", "LAX", "SEA", "MIA", "BOS", "SLC"};
    auto *code = airports->getProperty<dov::StringProperty>("code");
    std::vector<dov::node> found;
    for (dov::node n : airports->nodes()) {
      if (codes.contains(QString::fromStdString(code->getNodeValue(n)))) {
        found.push_back(n);
      }
    }
    return found;
  }

  void checkHubsOnTheirPlaces(const QImage &frame) {
    const std::vector<dov::node> found = hubs();
    QCOMPARE(found.size(), size_t(9));
    auto *latitudes = airports->getProperty<dov::DoubleProperty>("latitude");
    auto *longitudes = airports->getProperty<dov::DoubleProperty>("longitude");
    for (dov::node n : found) {
      const dov::Coord pixel = scene->map()->getPixelPosOnScreenForLatLng(
          latitudes->getNodeValue(n), longitudes->getNodeValue(n));
      const QPoint at(qFloor(pixel.getX()), qFloor(pixel.getY()));
      QVERIFY(frame.rect().contains(at));
      QCOMPARE(QColor(frame.pixel(at)), QColor(nodeColour));
    }
  }

  QImage shoot(const QString &mode, const QString &file) {
    scene->view.viewTypeChanged(mode);
    if (scene->map()->isVisible() && !scene->waitForTiles()) {
      qWarning("%s: the map's tiles did not all arrive", qPrintable(mode));
    }
    const QImage frame = scene->grabFrame().convertToFormat(QImage::Format_RGB32);
    frame.save(GeoSceneHarness::outputPath(file));
    return frame;
  }

private slots:
  void initTestCase() {
    airports = GeoSceneHarness::openAirports();
    QVERIFY(airports);
    // Small round dots with a light rim, thin translucent routes.
    airports->getProperty<dov::ColorProperty>("viewColor")
        ->setAllNodeValue(dov::Color(qRed(nodeColour), qGreen(nodeColour), qBlue(nodeColour)));
    airports->getProperty<dov::ColorProperty>("viewColor")
        ->setAllEdgeValue(dov::Color(30, 60, 150, 40));
    airports->getProperty<dov::ColorProperty>("viewBorderColor")
        ->setAllNodeValue(dov::Color(255, 255, 255));
    airports->getProperty<dov::DoubleProperty>("viewBorderWidth")->setAllNodeValue(1);
    airports->getProperty<dov::IntegerProperty>("viewShape")
        ->setAllNodeValue(dov::GlyphManager::Circle);

    scene.reset(new GeoSceneHarness(1000, 700));
    QVERIFY(scene->exposed());
    scene->view.setGraph(airports.get());
    QCOMPARE(scene->graphicsView->getNodeLatLng().size(), size_t(airports->numberOfNodes()));
    // The contiguous states fill the view.
    scene->map()->setCurrentZoom(4);
    scene->map()->setMapCenter(38.5, -96.5);
    const double planeUnitsPerPixel = 720.0 / (256 * std::pow(2.0, 4));
    const float side = static_cast<float>(9 * planeUnitsPerPixel);
    airports->getProperty<dov::SizeProperty>("viewSize")
        ->setAllNodeValue(dov::Size(side, side, side));
  }

  void cleanupTestCase() { scene.reset(); }

  void roadMap() { checkHubsOnTheirPlaces(shoot("RoadMap", "airports-roadmap.png")); }

  void satellite() { checkHubsOnTheirPlaces(shoot("Satellite", "airports-satellite.png")); }

  void polygonModeShowsTheSameRegion() {
    const QImage frame = shoot("Polygon", "airports-polygon.png");
    QVERIFY(!scene->map()->isVisible());
    checkHubsOnTheirPlaces(frame);
  }
};

QTEST_MAIN(TestScreenshots)
#include "tst_Screenshots.moc"
