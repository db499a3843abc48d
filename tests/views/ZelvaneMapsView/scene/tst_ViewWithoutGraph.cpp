#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QtTest>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "support/HangGuard.h"
#include "support/XTestPointer.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"

namespace {

// Each case attaches at most one graph and switches a few modes.
constexpr std::chrono::seconds kCaseLimit(60);

} // namespace

// The view with no graph: before the host attaches one, and after the host detaches it
// (setGraph(nullptr)). Every control the user can reach works or does nothing, and a graph
// attached afterwards is drawn as usual.
class TestViewWithoutGraph : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> scene;

  dov::ZelvaneMapsGraphicsView *view() { return scene->graphicsView; }
  QComboBox *comboBox() { return view()->getViewTypeComboBox(); }

  // Everything the host and the user can ask of a view, with no graph attached.
  void useEverything() {
    for (int index = 2; index < comboBox()->count(); ++index) {
      comboBox()->setCurrentIndex(index);
      QCOMPARE(comboBox()->itemText(0), comboBox()->itemText(index));
    }
    scene->view.viewTypeChanged(QStringLiteral("Globe"));
    QCOMPARE(scene->view.viewType(), dov::ZelvaneMapsView::Globe);
    scene->view.draw(nullptr);
    scene->grabFrame();
    scene->view.centerView();
    scene->view.computeGeoLayout();
    scene->view.mapToPolygon();
    scene->view.applySettings();
    const dov::DataSet record = scene->view.state();
    scene->view.setState(record);
    QVERIFY(scene->view.redrawTriggers().empty());
    scene->view.viewTypeChanged(QStringLiteral("RoadMap"));
  }

  // A graph attached after all this is drawn at its coordinates, in every mode.
  void attachAndCheck(dov::Graph &graph) {
    auto *latitudes = graph.getProperty<dov::DoubleProperty>("latitude");
    auto *longitudes = graph.getProperty<dov::DoubleProperty>("longitude");
    const dov::node paris = graph.addNode();
    latitudes->setNodeValue(paris, 48.8566);
    longitudes->setNodeValue(paris, 2.3522);
    scene->view.setGraph(&graph);
    QCOMPARE(view()->getGeoLayout()->getNodeValue(paris), dov::mapPlanePoint(48.8566, 2.3522));
    QVERIFY(view()->getPolygon());
    scene->view.viewTypeChanged(QStringLiteral("Polygon"));
    QVERIFY(view()->getPolygon()->isVisible());
    scene->view.viewTypeChanged(QStringLiteral("Globe"));
    QVERIFY(view()->getPlanisphereEntity()->isVisible());
    scene->view.viewTypeChanged(QStringLiteral("RoadMap"));
    QCOMPARE(view()->getGeoLayout()->getNodeValue(paris), dov::mapPlanePoint(48.8566, 2.3522));
  }

private slots:
  void init() {
    scene.reset(new GeoSceneHarness(800, 600));
    QVERIFY(scene->exposed());
  }

  void cleanup() { scene.reset(); }

  void wheelOnTheComboBoxBeforeAnyGraph() {
    HangGuard guard("the wheel on the combo box", kCaseLimit);
    XTestPointer pointer;
    QVERIFY2(pointer.isAvailable(), "no X display with the XTest extension");
    QGraphicsProxyWidget *proxy = comboBox()->graphicsProxyWidget();
    QVERIFY(proxy);
    const QPoint onBox = view()->viewport()->mapToGlobal(
        view()->mapFromScene(proxy->sceneBoundingRect().center()));
    QSignalSpy chosen(comboBox(), SIGNAL(currentIndexChanged(int)));
    QVERIFY(pointer.moveTo(onBox));
    // Towards the user: the entry below the current one, the road map below the separator.
    QVERIFY(pointer.turnWheel(-1));
    QTRY_VERIFY_WITH_TIMEOUT(!chosen.isEmpty(), 5000);
    QCOMPARE(comboBox()->currentIndex(), 0);
    QCOMPARE(comboBox()->itemText(0), QStringLiteral("RoadMap"));
    QVERIFY(scene->map()->isVisible());
    attachAndCheck(scene->graph);
  }

  void modeChosenBeforeAnyGraph() {
    HangGuard guard("modes before any graph", kCaseLimit);
    useEverything();
    attachAndCheck(scene->graph);
  }

  void graphDetachedByTheHost() {
    HangGuard guard("a detached graph", kCaseLimit);
    auto first = std::make_unique<dov::Graph>();
    attachAndCheck(*first);
    scene->view.viewTypeChanged(QStringLiteral("Globe"));
    scene->view.setGraph(nullptr);
    QVERIFY(!view()->getPolygon());
    // The host may delete the graph once it is detached: nothing of it may be used any more.
    first.reset();
    useEverything();
    attachAndCheck(scene->graph);
  }

  void graphicsViewDetachedDirectly() {
    HangGuard guard("the graphics view detached", kCaseLimit);
    auto first = std::make_unique<dov::Graph>();
    attachAndCheck(*first);
    auto *shared = first->getProperty<dov::LayoutProperty>("viewLayout");
    view()->setGraph(nullptr);
    QVERIFY(!view()->getGeoLayout());
    QVERIFY(!view()->getGlMainWidget()->getScene()->getLayer("Main"));
    // The graph's own properties are left to it.
    QCOMPARE(first->getProperty<dov::LayoutProperty>("viewLayout"), shared);
    first.reset();
    view()->switchViewType();
    view()->centerView();
    view()->fitCameraToMap();
    scene->grabFrame();
  }
};

QTEST_MAIN(TestViewWithoutGraph)
#include "tst_ViewWithoutGraph.moc"
