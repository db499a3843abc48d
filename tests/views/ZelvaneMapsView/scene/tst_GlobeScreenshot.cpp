#include <QtTest>
#include <cmath>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "views/ZelvaneMapsView/scene/GlobeCoordinates.h"

namespace {

struct Place {
  const char *name;
  double latitude;
  double longitude;
};

// Points of the planisphere that tell land from sea and would change sides if the globe were
// drawn mirrored or upside down against its texture.
const Place kSeas[] = {
    {"Gulf of Mexico", 25.5, -90.5}, {"Pacific", 33, -128}, {"Atlantic", 33, -68}};
const Place kLands[] = {{"Kansas", 38.5, -98.5}, {"Ontario", 50, -88}, {"Chihuahua", 28.5, -106}};

// Clearly blue, down to the nearly black sea at the shaded rim; land is green, brown, grey or white.
bool isSea(const QColor &c) { return c.blue() > 1.3 * std::max(c.red(), c.green()) + 5; }

} // namespace

// The US airports example on the globe, seen from above the United States, saved as
// tests/output/scene/globe.png: the hubs are drawn where their latitude and longitude lie on the
// rendered sphere, over land, and seas and lands of the texture are where they belong.
class TestGlobeScreenshot : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<dov::Graph> airports;
  std::unique_ptr<GeoSceneHarness> scene;
  QImage globe;

  dov::Camera &camera() {
    return scene->graphicsView->getGlMainWidget()->getScene()->getLayer("Main")->getCamera();
  }

  QPoint pixelOf(double latitude, double longitude, float radius) {
    const dov::Coord at = camera().worldTo2DViewport(dov::globePoint(latitude, longitude, radius));
    return QPoint(qFloor(at.x), qFloor(at.y));
  }

  QImage grab() { return scene->grabFrame().convertToFormat(QImage::Format_RGB32); }

  // A frame with only some of the graph drawn: the routes arc over the airports and hide them.
  QImage grabShowing(bool nodes, bool edges) {
    dov::GlGraphComposite *composite = scene->graphicsView->getGlGraphComposite();
    const dov::GlGraphRenderingParameters all = composite->getRenderingParameters();
    dov::GlGraphRenderingParameters some = all;
    some.setDisplayNodes(nodes);
    some.setDisplayEdges(edges);
    composite->setRenderingParameters(some);
    const QImage frame = grab();
    composite->setRenderingParameters(all);
    return frame;
  }

private slots:
  void initTestCase() {
    airports = GeoSceneHarness::openAirports();
    QVERIFY(airports);
    scene.reset(new GeoSceneHarness(1000, 700));
    QVERIFY(scene->exposed());
    scene->view.setGraph(airports.get());
    QCOMPARE(scene->graphicsView->getNodeLatLng().size(), size_t(airports->numberOfNodes()));
    scene->view.viewTypeChanged(QStringLiteral("Globe"));
    // Turned and zoomed as the navigation would: above the middle of the United States, the
    // globe filling the view.
    dov::Camera &turned = camera();
    const float distance = turned.getEyes().dist(turned.getCenter());
    turned.setEyes(dov::globePoint(38.5, -96.5, distance));
    turned.setUp(dov::Coord(0, 0, 1));
    turned.setZoomFactor(turned.getZoomFactor() * 1.6);
    globe = grab();
    globe.save(GeoSceneHarness::outputPath(QStringLiteral("globe.png")));
  }

  void cleanupTestCase() { scene.reset(); }

  void hubsAreDrawnOverTheirPlaces() {
    const QStringList codes = {"ATL", "ORD", "DFW", "DEN", "LAX", "SEA", "MIA", "BOS", "SLC"};
    auto *code = airports->getProperty<dov::StringProperty>("code");
    auto *colours = airports->getProperty<dov::ColorProperty>("viewColor");
    auto *latitudes = airports->getProperty<dov::DoubleProperty>("latitude");
    auto *longitudes = airports->getProperty<dov::DoubleProperty>("longitude");
    const QImage airportsAlone = grabShowing(true, false);
    airportsAlone.save(GeoSceneHarness::outputPath(QStringLiteral("globe-airports.png")));
    // The globe without the graph: what lies under each hub.
    const QImage bare = grabShowing(false, false);
    int checked = 0;
    for (dov::node n : airports->nodes()) {
      if (!codes.contains(QString::fromStdString(code->getNodeValue(n)))) {
        continue;
      }
      ++checked;
      const QPoint at = pixelOf(latitudes->getNodeValue(n), longitudes->getNodeValue(n),
                                dov::kGlobeRadius);
      QVERIFY(globe.rect().contains(at));
      const QColor drawn(airportsAlone.pixel(at));
      const dov::Color own = colours->getNodeValue(n);
      const QByteArray where = QByteArray::fromStdString(code->getNodeValue(n)) + " at " +
                               QByteArray::number(at.x()) + ", " + QByteArray::number(at.y());
      // The sphere glyph is shaded: its middle keeps the hue of the node's colour.
      QVERIFY2(std::abs(drawn.hue() - QColor(own.r, own.g, own.b).hue()) < 12 &&
                   drawn.saturation() > 150,
               where + " " + QColor(drawn).name().toLatin1());
      QVERIFY2(!isSea(QColor(bare.pixel(at))), where + " " + QColor(bare.pixel(at)).name().toLatin1());
    }
    QCOMPARE(checked, 9);
  }

  void seasAndLandsAreWhereTheTextureHasThem() {
    const QImage bare = grabShowing(false, false);
    for (const Place &sea : kSeas) {
      const QColor c(bare.pixel(pixelOf(sea.latitude, sea.longitude, dov::kGlobeRadius)));
      QVERIFY2(isSea(c), qPrintable(QString::fromLatin1(sea.name) + " " + c.name()));
    }
    for (const Place &land : kLands) {
      const QColor c(bare.pixel(pixelOf(land.latitude, land.longitude, dov::kGlobeRadius)));
      QVERIFY2(!isSea(c), qPrintable(QString::fromLatin1(land.name) + " " + c.name()));
    }
  }
};

QTEST_MAIN(TestGlobeScreenshot)
#include "tst_GlobeScreenshot.moc"
