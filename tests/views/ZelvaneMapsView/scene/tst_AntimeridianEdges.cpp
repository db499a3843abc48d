#include <QtTest>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "dovrel/ogl/graph/GlVertexArrayManager.h"
#include "dovrel/ogl/graph/GraphArrays.h"
#include "views/ZelvaneMapsView/panels/ZelvaneMapsViewConfigWidget.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"

namespace {

using LatLng = std::pair<double, double>;

const LatLng kTokyo(35.68, 139.69);
const LatLng kLosAngeles(34.05, -118.24);

} // namespace

// On the map plane an edge across longitude 180 runs the short way, past the world's edge, and the
// web map, which repeats the world, shows the graph in every copy of it, where nodes can be picked.
class TestAntimeridianEdges : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> scene;
  dov::node tokyo, losAngeles;
  dov::edge flight;

  dov::ZelvaneMapsGraphicsView *view() { return scene->graphicsView; }

  const dov::GraphArrays &drawn() {
    return view()->getGlGraphComposite()->getInputData()->getGlVertexArrayManager()->getArrays();
  }

private slots:
  void initTestCase() {
    scene.reset(new GeoSceneHarness(800, 600));
    QVERIFY(scene->exposed());
    dov::Graph &graph = scene->graph;
    tokyo = graph.addNode();
    losAngeles = graph.addNode();
    flight = graph.addEdge(tokyo, losAngeles);
    scene->view.setGraph(&graph);
    view()->setNodeLatLng({{tokyo, kTokyo}, {losAngeles, kLosAngeles}});
  }

  void cleanupTestCase() { scene.reset(); }

  void tokyoToLosAngelesRunsOverThePacific_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("web map") << QStringLiteral("RoadMap");
    QTest::newRow("polygon map") << QStringLiteral("Polygon");
  }

  void tokyoToLosAngelesRunsOverThePacific() {
    QFETCH(QString, mode);
    scene->view.viewTypeChanged(mode);
    // From Tokyo eastwards to Los Angeles' longitude one turn on (241.76 degrees east); the long
    // way ran west over Eurasia and the Atlantic.
    const double west = 2 * kTokyo.second;
    const double east = 2 * (kLosAngeles.second + 360);
    const std::vector<dov::EdgeVertex> &vertices = drawn().getEdgeVertices();
    QVERIFY(!vertices.empty());
    for (const dov::EdgeVertex &vertex : vertices) {
      QVERIFY2(vertex.x >= west - 1e-3 && vertex.x <= east + 1e-3,
               qPrintable(QString::number(vertex.x / 2)));
    }
    QCOMPARE(vertices.front().x, static_cast<float>(west));
    QCOMPARE(vertices.back().x, static_cast<float>(east));
  }

  void greatCirclesCurveNorthOverThePacific_data() { tokyoToLosAngelesRunsOverThePacific_data(); }

  void greatCirclesCurveNorthOverThePacific() {
    QFETCH(QString, mode);
    scene->view.viewTypeChanged(mode);
    view()->setGreatCircleEdges(true);
    const double west = 2 * kTokyo.second;
    const double east = 2 * (kLosAngeles.second + 360);
    const std::vector<dov::EdgeVertex> &vertices = drawn().getEdgeVertices();
    // One bend per degree of the 79 degrees of arc at most.
    QVERIFY2(vertices.size() >= 2 * 79, qPrintable(QString::number(vertices.size())));
    double northmost = -90;
    for (const dov::EdgeVertex &vertex : vertices) {
      QVERIFY2(vertex.x >= west - 1e-3 && vertex.x <= east + 1e-3,
               qPrintable(QString::number(vertex.x / 2)));
      northmost = std::max(northmost, dov::mercatorToLatitude(vertex.y) / 2);
    }
    // The great circle from Tokyo to Los Angeles passes south of the Aleutians, near 48 north.
    QVERIFY2(northmost > 46 && northmost < 50, qPrintable(QString::number(northmost)));
    // The arcs are the renderer's alone: the graph's layout keeps the edge without bends.
    auto *graphLayout = scene->graph.getProperty<dov::LayoutProperty>("viewLayout");
    QVERIFY(graphLayout->getEdgeValue(flight).empty());
    QVERIFY(view()->getGeoLayout()->getEdgeValue(flight).empty());
    view()->setGreatCircleEdges(false);
    QCOMPARE(drawn().getEdgeVertices().size(), size_t(2));
  }

  void greatCirclesAreKeptInTheViewsState() {
    ZelvaneMapsViewConfigWidget *panel = nullptr;
    for (QWidget *widget : scene->view.configurationWidgets()) {
      panel = panel ? panel : qobject_cast<ZelvaneMapsViewConfigWidget *>(widget);
    }
    QVERIFY(panel);
    panel->greatCircleCheckBox->setChecked(true);
    scene->view.applySettings();
    QVERIFY(view()->getGreatCircleEdges());
    dov::DataSet record;
    QVERIFY(dov::DataSet::fromString(scene->view.state().toString(), record));
    panel->greatCircleCheckBox->setChecked(false);
    scene->view.applySettings();
    QVERIFY(!view()->getGreatCircleEdges());
    scene->view.setState(record);
    QVERIFY(view()->getGreatCircleEdges());
    QVERIFY(drawn().getEdgeVertices().size() > 2);
    panel->greatCircleCheckBox->setChecked(false);
    scene->view.applySettings();
  }

  void globeLeavesThePlaneAsLaidOut() {
    // On the globe the bends take the short way themselves; the drawn line is not moved.
    scene->view.viewTypeChanged(QStringLiteral("Globe"));
    const dov::Coord target = view()->getGeoLayout()->getNodeValue(losAngeles);
    const dov::EdgeVertex &last = drawn().getEdgeVertices().back();
    QCOMPARE(dov::Coord(last.x, last.y, last.z), target);
  }

  void aNodeIsFoundInTheCopyOfTheWorldClicked() {
    scene->view.viewTypeChanged(QStringLiteral("RoadMap"));
    // East of the antimeridian: the map shows Los Angeles one turn on, at 241.76 east.
    scene->map()->setCurrentZoom(3);
    scene->map()->setMapCenter(30, 200);
    scene->grabFrame();
    const dov::Coord pixel =
        scene->map()->getPixelPosOnScreenForLatLng(kLosAngeles.first, kLosAngeles.second + 360);
    QVERIFY(pixel.getX() > 0 && pixel.getX() < 800);
    dov::SelectedEntity picked;
    QVERIFY(view()->getGlMainWidget()->pickNodesEdges(qRound(pixel.getX()), qRound(pixel.getY()),
                                                      picked, nullptr, true, false));
    QCOMPARE(picked.getNode(), losAngeles);
    // A rectangle over the whole view of the map zoomed out, three worlds wide, finds each node
    // once.
    std::vector<dov::SelectedEntity> nodes, edges;
    scene->map()->setCurrentZoom(0);
    scene->grabFrame();
    QVERIFY(view()->getGlMainWidget()->pickNodesEdges(0, 0, 800, 600, nodes, edges));
    QCOMPARE(nodes.size(), size_t(2));
    QCOMPARE(edges.size(), size_t(1));
  }
};

QTEST_MAIN(TestAntimeridianEdges)
#include "tst_AntimeridianEdges.moc"
