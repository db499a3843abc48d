#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/core/BoundingBox.h"
#include "dovrel/core/ColorProperty.h"
#include "dovrel/core/DoubleProperty.h"
#include "dovrel/core/LayoutProperty.h"
#include "dovrel/core/StringProperty.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "tests/support/NextModalDialog.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"
#include "FixtureFolder.h"

namespace {

// Two overlapping squares A and B (A with a second, separate ring) and a square C far away, in
// degrees of longitude and latitude.
const char kSquares[] = "A\n1\n 0 0\n 10 0\n 10 10\n 0 10\n 0 0\nEND\n"
                        "2\n 20 0\n 30 0\n 30 10\n 20 10\n 20 0\nEND\n"
                        "B\n1\n 5 0\n 15 0\n 15 10\n 5 10\n 5 0\nEND\n"
                        "C\n1\n -60 -40\n -50 -40\n -50 -30\n -60 -30\n -60 -40\nEND\nEND\n";

dov::Coord centreOf(double south, double west, double north, double east) {
  return (dov::mapPlanePoint(south, west) + dov::mapPlanePoint(north, east)) / 2.f;
}

bool near(const dov::Coord &a, const dov::Coord &b) { return (a - b).norm() < 1e-3f; }

} // namespace

// The polygon map in the graphics view: loading and replacing it, the messages for unreadable
// files, the polygon mode drawing the default world map under the US airports (saved as
// tests/output/scene/polygon-map.png), and map-to-polygon.
class TestPolygonMapInView : public QObject {
  Q_OBJECT

  FixtureFolder folder;
  std::unique_ptr<GeoSceneHarness> scene;
  std::unique_ptr<dov::Graph> airports;

  dov::ZelvaneMapsGraphicsView *view() { return scene->graphicsView; }
  dov::GlLayer *mainLayer() { return view()->getGlMainWidget()->getScene()->getLayer("Main"); }
  dov::GlComplexPolygon *polygonNamed(const std::string &name) {
    return dynamic_cast<dov::GlComplexPolygon *>(view()->getPolygon()->findGlEntity(name));
  }


  // Runs `load`, answering the critical message box it should show; returns its title and text,
  // or "no message".
  QString messageOf(const std::function<void()> &load) {
    QString shown = QStringLiteral("no message");
    answerNextModalDialog<QMessageBox>(2000, [&shown](QMessageBox *box) {
      shown = box->windowTitle() + " | " + box->text() + " | " +
              (box->icon() == QMessageBox::Critical ? "critical" : "other") + " | " +
              QString::number(box->buttons().size());
      box->button(QMessageBox::Ok)->click();
    });
    load();
    // A load without a message leaves the handler waiting: let it give up.
    QTest::qWait(2100);
    return shown;
  }

private slots:
  void initTestCase() {
    QVERIFY(folder.isValid());
    airports = GeoSceneHarness::openAirports();
    QVERIFY(airports);
    scene.reset(new GeoSceneHarness(1000, 700));
    QVERIFY(scene->exposed());
    scene->view.setGraph(airports.get());
    QCOMPARE(view()->getNodeLatLng().size(), size_t(airports->numberOfNodes()));
  }

  void cleanupTestCase() { scene.reset(); }

  void loadingKeepsTheVisibilityOfTheReplacedMap() {
    // Attaching the graph read the default map, hidden outside the polygon mode.
    QVERIFY(view()->getPolygon());
    QVERIFY(!view()->getPolygon()->isVisible());
    view()->loadDefaultMap();
    dov::GlComposite *first = view()->getPolygon();
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QCOMPARE(mainLayer()->findGlEntity("polygonMap"), first);
    scene->view.viewTypeChanged(QStringLiteral("Polygon"));
    QVERIFY(first->isVisible());
    view()->loadPolyFile(folder.write("squares.poly", kSquares));
    QVERIFY(view()->getPolygon()->isVisible());
    QCOMPARE(mainLayer()->findGlEntity("polygonMap"), view()->getPolygon());
    QCOMPARE(view()->getPolygon()->getGlEntities().size(), size_t(3));
    scene->view.viewTypeChanged(QStringLiteral("RoadMap"));
    QVERIFY(!view()->getPolygon()->isVisible());
  }

  void unreadableFilesAreReported() {
    const QString missingCsv = folder.filePath("missing.csv");
    QCOMPARE(messageOf([&] { view()->loadCsvFile(missingCsv); }).section(" | ", 1),
             "We can't read csv file : " + missingCsv +
                 "\nNo such file or directory\nVerify the file. | critical | 1");
    QVERIFY(!view()->getPolygon());
    QVERIFY(!mainLayer()->findGlEntity("polygonMap"));

    const QString noRing = folder.write("blank.csv", "\n\n");
    QCOMPARE(messageOf([&] { view()->loadCsvFile(noRing); }).section(" | ", 1),
             "We can't read csv file : " + noRing +
                 "\nThe file holds no polygon ring.\nVerify the file. | critical | 1");

    const QString missingPoly = folder.filePath("missing.poly");
    QCOMPARE(messageOf([&] { view()->loadPolyFile(missingPoly); }),
             "Can't read .poly file | We can't read .poly file : " + missingPoly +
                 "\nNo such file or directory\nVerify the file. | critical | 1");
    QVERIFY(!view()->getPolygon());

    // Too large to be a polygon map (a sparse file: large, yet taking no disk).
    for (const QString &name : {QStringLiteral("huge.csv"), QStringLiteral("huge.poly")}) {
      QFile huge(folder.filePath(name));
      QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(2) << 30));
      huge.close();
      const QString shown = messageOf([&] {
        name.endsWith(".csv") ? view()->loadCsvFile(huge.fileName())
                              : view()->loadPolyFile(huge.fileName());
      });
      QVERIFY2(shown.contains(huge.fileName() +
                              "\nThe file is larger than 64 MiB, the most a polygon map may hold."),
               qPrintable(shown));
      QVERIFY(!view()->getPolygon());
    }

    // Opened but empty: an empty map, silently; hidden, as no map was there before.
    scene->view.viewTypeChanged(QStringLiteral("Polygon"));
    QCOMPARE(messageOf([&] { view()->loadPolyFile(folder.write("empty.poly", "")); }),
             QStringLiteral("no message"));
    QVERIFY(view()->getPolygon());
    QVERIFY(view()->getPolygon()->getGlEntities().empty());
    QVERIFY(!view()->getPolygon()->isVisible());
  }

  // The US airports over the default world map, the hubs drawn over their own country.
  void polygonModeDrawsTheMapUnderTheNodes() {
    view()->loadDefaultMap();
    scene->map()->setCurrentZoom(4);
    scene->map()->setMapCenter(39, -97);
    scene->view.viewTypeChanged(QStringLiteral("Polygon"));
    QVERIFY(view()->getPolygon()->isVisible());
    const QImage picture = scene->grabFrame().convertToFormat(QImage::Format_RGB32);
    QVERIFY(picture.save(GeoSceneHarness::outputPath(QStringLiteral("polygon-map.png"))));

    auto *world = polygonNamed("polygon");
    QVERIFY(world);
    auto *code = airports->getProperty<dov::StringProperty>("code");
    int inside = 0;
    for (dov::node n : airports->nodes()) {
      const dov::Coord at = view()->getGeoLayout()->getNodeValue(n);
      const QString name = QString::fromStdString(code->getNodeValue(n));
      if (QStringList{"ATL", "ORD", "DFW", "DEN", "LAX", "SEA", "BOS", "SLC"}.contains(name)) {
        QVERIFY2(world->contains(at.x, at.y), qPrintable(name));
        ++inside;
      }
    }
    QCOMPARE(inside, 8);

    // Without the graph: land darker than the sea, at points of the picture's own camera.
    dov::GlGraphComposite *composite = view()->getGlGraphComposite();
    const dov::GlGraphRenderingParameters all = composite->getRenderingParameters();
    dov::GlGraphRenderingParameters none = all;
    none.setDisplayNodes(false);
    none.setDisplayEdges(false);
    composite->setRenderingParameters(none);
    const QImage bare = scene->grabFrame().convertToFormat(QImage::Format_RGB32);
    composite->setRenderingParameters(all);
    dov::Camera &camera = mainLayer()->getCamera();
    const auto pixel = [&](double latitude, double longitude) {
      const dov::Coord at = camera.worldTo2DViewport(dov::mapPlanePoint(latitude, longitude));
      return QColor(bare.pixel(qFloor(at.x), qFloor(at.y)));
    };
    const QColor kansas = pixel(38.5, -98.5), gulf = pixel(25.5, -90.5), pacific = pixel(33, -128);
    QVERIFY2(kansas.lightness() + 20 < gulf.lightness(), qPrintable(kansas.name() + gulf.name()));
    QCOMPARE(gulf, pacific);
  }

  // The default map is one polygon of many rings: every located airport inside any ring moves to
  // the centre of the first ring's box, and the whole map takes the colours of the last of them.
  void mapToPolygonOnTheDefaultMap() {
    auto *world = polygonNamed("polygon");
    QVERIFY(world);
    dov::BoundingBox firstRing;
    for (const dov::Coord &vertex : world->getPolygonSides().front()) {
      firstRing.expand(vertex);
    }
    dov::LayoutProperty *layout = view()->getGeoLayout();
    std::vector<bool> wasInside;
    for (dov::node n : airports->nodes()) {
      const dov::Coord at = layout->getNodeValue(n);
      wasInside.push_back(world->contains(at.x, at.y));
    }
    view()->mapToPolygon();
    auto *colors = airports->getProperty<dov::ColorProperty>("viewColor");
    dov::node last;
    int moved = 0;
    for (dov::node n : airports->nodes()) {
      if (wasInside[n.id]) {
        QVERIFY(layout->getNodeValue(n) == firstRing.center());
        last = n;
        ++moved;
      }
    }
    QVERIFY(moved > 250);
    QCOMPARE(world->getFillColor(), colors->getNodeValue(last));
    // The next switch places the nodes from their coordinates again.
    scene->view.viewTypeChanged(QStringLiteral("Polygon"));
    QVERIFY(!(layout->getNodeValue(last) == firstRing.center()));
  }

  void mapToPolygonMovesNodesAndColoursPolygons() {
    dov::Graph &graph = scene->graph;
    const dov::node inBoth = graph.addNode(), inSecondRing = graph.addNode(),
                    outside = graph.addNode();
    auto *latitude = graph.getProperty<dov::DoubleProperty>("latitude");
    auto *longitude = graph.getProperty<dov::DoubleProperty>("longitude");
    auto *colors = graph.getProperty<dov::ColorProperty>("viewColor");
    auto *borders = graph.getProperty<dov::ColorProperty>("viewBorderColor");
    const std::pair<dov::node, std::pair<double, double>> places[] = {
        {inBoth, {5, 7}}, {inSecondRing, {5, 25}}, {outside, {50, 50}}};
    for (const auto &[n, latLng] : places) {
      latitude->setNodeValue(n, latLng.first);
      longitude->setNodeValue(n, latLng.second);
    }
    colors->setNodeValue(inBoth, dov::Color(255, 0, 0, 255));
    borders->setNodeValue(inBoth, dov::Color(128, 0, 0, 255));
    colors->setNodeValue(inSecondRing, dov::Color(0, 255, 0, 255));
    borders->setNodeValue(inSecondRing, dov::Color(0, 128, 0, 255));
    scene->view.setGraph(&graph);
    view()->createLayoutWithLatLngs("latitude", "longitude");
    view()->loadPolyFile(folder.write("squares.poly", kSquares));
    scene->view.viewTypeChanged(QStringLiteral("Polygon"));
    dov::LayoutProperty *layout = view()->getGeoLayout();
    const dov::Coord outsideBefore = layout->getNodeValue(outside);

    view()->mapToPolygon();

    // B sorts after A, and is tested with the position from before the move into A.
    QVERIFY(near(layout->getNodeValue(inBoth), centreOf(0, 5, 10, 15)));
    // The second ring of A holds it: the centre of A's first ring.
    QVERIFY(near(layout->getNodeValue(inSecondRing), centreOf(0, 0, 10, 10)));
    QVERIFY(layout->getNodeValue(outside) == outsideBefore);
    QVERIFY(near(outsideBefore, dov::mapPlanePoint(50, 50)));
    QCOMPARE(polygonNamed("A\n")->getFillColor(), dov::Color(0, 255, 0, 255));
    QCOMPARE(polygonNamed("A\n")->getOutlineColor(), dov::Color(0, 128, 0, 255));
    QCOMPARE(polygonNamed("B\n")->getFillColor(), dov::Color(255, 0, 0, 255));
    QCOMPARE(polygonNamed("B\n")->getOutlineColor(), dov::Color(128, 0, 0, 255));
    QCOMPARE(polygonNamed("C\n")->getFillColor(), dov::Color(0, 0, 0, 50));
    QCOMPARE(polygonNamed("C\n")->getOutlineColor(), dov::Color(0, 0, 0, 255));
  }

  void mapToPolygonWithoutAMapDoesNothing() {
    const QString missing = folder.filePath("gone.csv");
    messageOf([&] { view()->loadCsvFile(missing); });
    QVERIFY(!view()->getPolygon());
    const dov::Coord before = view()->getGeoLayout()->getNodeValue(scene->graph.nodes().front());
    view()->mapToPolygon();
    QVERIFY(view()->getGeoLayout()->getNodeValue(scene->graph.nodes().front()) == before);
  }
};

QTEST_MAIN(TestPolygonMapInView)
#include "tst_PolygonMapInView.moc"
