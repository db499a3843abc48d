/*
 * Checks how the graphics view is put together: the stacking of its items, the OpenGL layer built
 * for a graph, the properties it draws with and the table of node coordinates. The cases share one
 * harness and depend on their order. The first ones need a view without a graph,
 * setGraphBuildsTheLayerMain attaches it, and tableHoldsEveryNodeInIdOrderAsRead adds the nodes
 * and properties used from then on. Later cases also use the window size and the private size
 * property that earlier ones leave behind.
 */
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QtTest>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/GlCPULODCalculator.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"
#include "dovrel/ogl/GlSphere.h"
#include "dovrel/ogl/GlTextureManager.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"

namespace {

// Counts the notifications an observable sends and whether it was destroyed.
class Watcher : public dov::Observer {
public:
  void treatEvents(const std::vector<dov::Event> &events) override {
    for (const dov::Event &event : events) {
      // Stays true once set, whatever events follow in this batch or a later one.
      deleted = deleted || event.type == dov::Event::Type::Deleted;
    }
  }
  bool deleted = false;
};

// Records the button-less mouse moves sent to one object. Qt hands such a move to a widget without
// mouse tracking only to the application's event filters, so the recorder is one of those.
class MoveRecorder : public QObject {
public:
  // A filter on the application sees events before their receivers do, whatever object they are
  // sent to. It is taken off again in the destructor, so the recorder must not outlive the
  // application.
  explicit MoveRecorder(QObject *target) : target(target) { qApp->installEventFilter(this); }
  ~MoveRecorder() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject *receiver, QEvent *event) override {
    if (receiver == target && event->type() == QEvent::MouseMove) {
      auto *move = static_cast<QMouseEvent *>(event);
      // Real drags and moves with a key held down are left out, so that only a plain hover move
      // counts.
      if (move->button() == Qt::NoButton && move->buttons() == Qt::NoButton &&
          move->modifiers() == Qt::NoModifier) {
        moves.append(move->pos());
      }
    }
    // Nothing is swallowed: the move goes on to its receiver as if no one were watching.
    return false;
  }
  QObject *target;
  QList<QPoint> moves;
};

using LatLng = std::pair<double, double>;

} // namespace

// The graphics view's composition, its per-graph state and the coordinate table.
class TestZelvaneMapsGraphicsView : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> scene;

  dov::ZelvaneMapsGraphicsView *view() { return scene->graphicsView; }
  dov::GlScene *glScene() { return view()->getGlMainWidget()->getScene(); }

  // Three nodes; the table's properties hold (10, 20), (30, 40), (-60, 400).
  void fillGraph(dov::Graph &graph) {
    // getProperty creates a property the graph does not have yet, so this works on a fresh graph.
    auto *latitudes = graph.getProperty<dov::DoubleProperty>("lat");
    auto *longitudes = graph.getProperty<dov::DoubleProperty>("lng");
    // The last longitude lies beyond 180 on purpose, to show later that the table does not wrap
    // it.
    const double values[3][2] = {{10, 20}, {30, 40}, {-60, 400}};
    for (const auto &value : values) {
      const dov::node n = graph.addNode();
      latitudes->setNodeValue(n, value[0]);
      longitudes->setNodeValue(n, value[1]);
    }
  }

private slots:
  void initTestCase() {
    scene.reset(new GeoSceneHarness(640, 480));
    QVERIFY(scene->exposed());
  }

  void cleanupTestCase() { scene.reset(); }

  void paintingWithoutGraphLeavesTheOpenGlSceneAlone() {
    scene->grabFrame();
    // The flag is still set because no graph is attached. setGraphBuildsTheLayerMain finds it
    // cleared after a frame painted with one.
    QVERIFY(glScene()->getClearBufferAtDraw());
    QVERIFY(glScene()->getLayersList().empty());
    QVERIFY(dynamic_cast<dov::GlCPULODCalculator *>(glScene()->getCalculator()));
    QCOMPARE(glScene()->getBackgroundColor(), dov::Color(255, 255, 255, 0));
  }

  void itemsStackFromMapToDialog() {
    QList<QGraphicsItem *> bottomToTop;
    // Ascending order lists the lowest item first. Child items are left out, since they stack
    // within their parent and would break up the comparison.
    for (QGraphicsItem *item : view()->scene()->items(Qt::AscendingOrder)) {
      if (!item->parentItem()) {
        bottomToTop.append(item);
      }
    }
    QGraphicsItem *dialog = view()->getAddressSelectionDialog()->graphicsProxyWidget();
    // From the bottom: web map, OpenGL scene, combo box, the host's central item, progress
    // display, address dialog. The graph is thus drawn over the map, and the controls stay above
    // both.
    const QList<QGraphicsItem *> expected = {
        view()->getZelvaneMapsPage()->graphicsProxyWidget(), view()->getGlMainWidgetItem(),
        view()->getViewTypeComboBox()->graphicsProxyWidget(), scene->view.centralItem(),
        view()->getProgressWidget(), dialog};
    QCOMPARE(bottomToTop, expected);
    QCOMPARE(view()->getProgressWidget()->zValue(), 2.0);
    QCOMPARE(dialog->zValue(), 3.0);
    QVERIFY(!view()->getProgressWidget()->isVisible());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(view()->getViewTypeComboBox()->graphicsProxyWidget()->pos(), QPointF(20, 20));
    QCOMPARE(view()->getGlMainWidgetItem()->pos(), QPointF(0, 0));
    // The dialog belongs to the web map, whose geocoding shows it.
    QCOMPARE(view()->getAddressSelectionDialog()->parentWidget(),
             static_cast<QWidget *>(view()->getZelvaneMapsPage()));
  }

  void comboBoxListsTheModesBelowTheCurrentOne() {
    QComboBox *combo = view()->getViewTypeComboBox();
    QCOMPARE(combo->count(), 8);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->itemText(0), QStringLiteral("RoadMap"));
    // QComboBox marks a separator entry by this text in the accessible description role.
    QCOMPARE(combo->itemData(1, Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("separator"));
    QStringList modes;
    // Starts below the current mode and the separator, so what remains must be the list of mode
    // names in its own order.
    for (int i = 2; i < combo->count(); ++i) {
      modes << combo->itemText(i);
    }
    QCOMPARE(modes, dov::ViewTypes::viewTypeNames());
  }

  void resizeResizesEveryLayerAndSendsACentredMove() {
    // Installed before the resize, or the move it triggers would be missed.
    MoveRecorder recorder(view());
    view()->resize(800, 600);
    // The new size may arrive only once the event loop has run, hence the waiting comparison.
    QTRY_COMPARE(view()->size(), QSize(800, 600));
    QCOMPARE(view()->sceneRect(), QRectF(0, 0, 800, 600));
    QCOMPARE(view()->getZelvaneMapsPage()->size(), QSize(800, 600));
    QCOMPARE(view()->getGlMainWidgetItem()->boundingRect(), QRectF(0, 0, 800, 600));
    // The middle of 800 by 600. The old size of 640 by 480 would have given (320, 240), so a move
    // left over from before cannot pass.
    QVERIFY(recorder.moves.contains(QPoint(400, 300)));
  }

  void setGraphBuildsTheLayerMain() {
    // Attached through the host view, which is what brings in the polygon map. The cases below
    // that call setGraph on the graphics view itself get none.
    scene->view.setGraph(&scene->graph);
    const dov::GlScene::LayerList &layers = glScene()->getLayersList();
    QCOMPARE(layers.size(), size_t(1));
    QCOMPARE(layers.front().first, std::string("Main"));
    dov::GlComposite *main = layers.front().second->getComposite();
    // The view reads its polygon map for the graph it attaches, above the globe and the graph.
    QCOMPARE(main->getSortedEntities().size(), size_t(3));
    // The entities are compared in sorted order, by the name under which the layer's composite
    // holds them.
    QCOMPARE(main->findKey(main->getSortedEntities()[0]), std::string("globeMap"));
    QCOMPARE(main->findKey(main->getSortedEntities()[1]), std::string("Graph"));
    QCOMPARE(main->findKey(main->getSortedEntities()[2]), std::string("polygonMap"));
    QCOMPARE(main->getSortedEntities()[1], static_cast<dov::GlSimpleEntity *>(view()->getGlGraphComposite()));
    QCOMPARE(view()->getGlGraphComposite()->getGraph(), &scene->graph);

    auto *globe = dynamic_cast<dov::GlSphere *>(view()->getPlanisphereEntity());
    QVERIFY(globe);
    QCOMPARE(main->getSortedEntities()[0], static_cast<dov::GlSimpleEntity *>(globe));
    QCOMPARE(globe->getCenter(), dov::Coord(0, 0, 0));
    QCOMPARE(globe->getRadius(), 50.f);
    QCOMPARE(globe->getTexture(), std::string("Planisphere"));
    QCOMPARE(globe->getColor().getA(), static_cast<unsigned char>(255));
    QCOMPARE(globe->getRotation(), dov::Coord(0, 0, 90));
    QVERIFY(dov::GlTextureManager::getInst().existsTexture("Planisphere"));
    // Shown only in the globe mode; the road map is the mode applied by the host's set-up.
    QVERIFY(!globe->isVisible());

    QCOMPARE(view()->getGeoLayout(), scene->graph.getProperty<dov::LayoutProperty>("viewLayout"));
    QCOMPARE(view()->getGeoSizes(), scene->graph.getProperty<dov::SizeProperty>("viewSize"));
    QCOMPARE(view()->getGeoShape(), scene->graph.getProperty<dov::IntegerProperty>("viewShape"));
    // The renderer keeps its own references to the properties. They have to be the same objects
    // the view returns, or edits to one would not show in the drawing.
    dov::GlGraphInputData *input = view()->getGlGraphComposite()->getInputData();
    QCOMPARE(input->getElementLayout(), view()->getGeoLayout());
    QCOMPARE(input->getElementSize(), view()->getGeoSizes());
    QCOMPARE(input->getElementShape(), view()->getGeoShape());
    QCOMPARE(main->getSortedEntities()[2], static_cast<dov::GlSimpleEntity *>(view()->getPolygon()));
    QVERIFY(!view()->getPolygon()->isVisible());

    scene->grabFrame();
    QVERIFY(!glScene()->getClearBufferAtDraw());
    QCOMPARE(glScene()->getBackgroundColor(), dov::Color(255, 255, 255, 0));
  }

  void tableHoldsEveryNodeInIdOrderAsRead() {
    dov::Graph &graph = scene->graph;
    fillGraph(graph);
    // Kept before a node is deleted: it is the last one added, at (-60, 400), and is looked up by
    // handle further down.
    const dov::node farEast = graph.nodes().back();
    // Ids freed and handed out again: iteration and table stay in id order.
    graph.delNode(graph.nodes().front());
    // Three nodes less one plus this one makes the three entries expected. The new node may get
    // the freed id.
    const dov::node added = graph.addNode();
    graph.getProperty<dov::DoubleProperty>("lat")->setNodeValue(added, -5);
    graph.getProperty<dov::DoubleProperty>("lng")->setNodeValue(added, 7);
    view()->createLayoutWithLatLngs("lat", "lng");
    const std::map<dov::node, LatLng> &table = view()->getNodeLatLng();
    QCOMPARE(table.size(), size_t(3));
    std::vector<dov::node> order;
    for (const auto &entry : table) {
      order.push_back(entry.first);
    }
    // The table is a map ordered by node, and walking it must give the nodes in the order the
    // graph lists them.
    QCOMPARE(order, graph.nodes());
    LatLng latLng;
    // A longitude beyond the antimeridian is kept as read.
    QVERIFY(view()->getLatLngForNode(farEast, latLng));
    // 400 stays 400 and is not reduced to 40.
    QCOMPARE(latLng, LatLng(-60, 400));
    QVERIFY(view()->getLatLngForNode(added, latLng));
    QCOMPARE(latLng, LatLng(-5, 7));
  }

  void anotherCallReplacesTheTable() {
    dov::Graph &graph = scene->graph;
    auto *other = graph.getProperty<dov::DoubleProperty>("other");
    // One value for all nodes, read below as both latitude and longitude, which gives (1, 1).
    other->setAllNodeValue(1);
    view()->createLayoutWithLatLngs("other", "other");
    QCOMPARE(view()->getNodeLatLng().size(), size_t(graph.numberOfNodes()));
    QCOMPARE(view()->getNodeLatLng().begin()->second, LatLng(1, 1));

    // Names the graph lacks, or properties that hold no numbers, locate nothing.
    view()->createLayoutWithLatLngs("lat", "missing");
    // The entries of the call before are gone too: a failed lookup empties the table rather than
    // leaving it as it was.
    QVERIFY(view()->getNodeLatLng().empty());
    graph.getProperty<dov::StringProperty>("text");
    // "lng" does hold numbers, but one unusable property of the two is enough to locate nothing.
    view()->createLayoutWithLatLngs("text", "lng");
    QVERIFY(view()->getNodeLatLng().empty());
  }

  void rendererPropertiesAreSwappedWithTheirValues() {
    dov::Graph &graph = scene->graph;
    const dov::node n = graph.nodes().front();
    view()->getGeoLayout()->setNodeValue(n, dov::Coord(1, 2, 0));
    auto *own = view()->getGeoLayout();
    // Built directly on the graph and never asked for by name, so it is separate from the graph's
    // "viewLayout".
    auto *mine = new dov::LayoutProperty(&graph);
    view()->setGeoLayout(mine);
    // Setting a property copies the values of the one it replaces, so the drawing does not jump
    // when they are swapped.
    QCOMPARE(mine->getNodeValue(n), dov::Coord(1, 2, 0));
    QCOMPARE(view()->getGlGraphComposite()->getInputData()->getElementLayout(), mine);

    // Back to the graph's own: it receives what the private one held.
    mine->setNodeValue(n, dov::Coord(3, 4, 0));
    view()->setGeoLayout(own);
    QCOMPARE(own->getNodeValue(n), dov::Coord(3, 4, 0));
    QCOMPARE(view()->getGlGraphComposite()->getInputData()->getElementLayout(), own);
    // Deleted only now that neither the view nor the renderer uses it.
    delete mine;

    auto *sizes = new dov::SizeProperty(&graph);
    auto *shapes = new dov::IntegerProperty(&graph);
    graph.getProperty<dov::IntegerProperty>("viewShape")->setNodeValue(n, 3);
    // These two are deliberately left in place: anotherGraphReleasesOnlyTheViewsOwnProperties
    // checks that the view deletes the size property when its graph changes.
    view()->setGeoSizes(sizes);
    view()->setGeoShape(shapes);
    QCOMPARE(shapes->getNodeValue(n), 3);
    QCOMPARE(view()->getGlGraphComposite()->getInputData()->getElementSize(), sizes);
    QCOMPARE(view()->getGlGraphComposite()->getInputData()->getElementShape(), shapes);
  }

  void centringTheMap() {
    dov::ZelvaneMaps *map = scene->map();
    map->setCurrentZoom(5);
    map->setMapCenter(40, 10);
    // With an empty table there is nothing to fit, so centring must leave both zoom and centre as
    // just set.
    view()->setNodeLatLng({});
    view()->centerView();
    QCOMPARE(map->getCurrentMapZoom(), 5);
    QVERIFY(std::fabs(map->getCurrentMapCenter().first - 40) < 1e-3);

    dov::Graph &graph = scene->graph;
    view()->setNodeLatLng({{graph.nodes()[0], {48.85, 2.35}}, {graph.nodes()[1], {45.76, 4.84}}});
    // This node has no entry in the table, so the call has to leave the map where it is.
    view()->centerMapOnNode(graph.nodes()[2]);
    QVERIFY(std::fabs(map->getCurrentMapCenter().first - 40) < 1e-3);
    view()->centerMapOnNode(graph.nodes()[1]);
    QVERIFY(std::fabs(map->getCurrentMapCenter().first - 45.76) < 1e-3);
    QVERIFY(std::fabs(map->getCurrentMapCenter().second - 4.84) < 1e-3);

    // Fitted to the two located nodes: both in view, the map zoomed in on them.
    view()->centerView();
    for (const auto &entry : view()->getNodeLatLng()) {
      const dov::Coord pixel = map->getPixelPosOnScreenForLatLng(entry.second.first, entry.second.second);
      // The rectangle is the size given to the view by the resize case, so it has to change along
      // with it.
      QVERIFY(QRectF(0, 0, 800, 600).contains(pixel.getX(), pixel.getY()));
    }
    QVERIFY(map->getCurrentMapZoom() > 5);
  }

  void anotherGraphReleasesOnlyTheViewsOwnProperties() {
    // One watches the private size property left by an earlier case, which the view must delete.
    // The other watches the graph's own layout, which must survive the change.
    Watcher sizesWatcher, ownLayoutWatcher;
    view()->getGeoSizes()->addObserver(&sizesWatcher);
    dov::LayoutProperty *ownLayout = view()->getGeoLayout();
    ownLayout->addObserver(&ownLayoutWatcher);
    const size_t located = view()->getNodeLatLng().size();
    dov::GlLayer *before = glScene()->getLayer("Main");

    // The same graph again changes nothing.
    view()->setGraph(&scene->graph);
    // The same layer object shows that nothing was rebuilt.
    QCOMPARE(glScene()->getLayer("Main"), before);

    dov::Graph other;
    view()->setGraph(&other);
    QVERIFY(sizesWatcher.deleted);
    QVERIFY(!ownLayoutWatcher.deleted);
    QCOMPARE(glScene()->getLayersList().size(), size_t(1));
    QCOMPARE(view()->getGlGraphComposite()->getGraph(), &other);
    QCOMPARE(view()->getGeoLayout(), other.getProperty<dov::LayoutProperty>("viewLayout"));
    QVERIFY(!view()->getPolygon());
    // The coordinate table is not tied to the graph: it keeps its entries when another one is
    // attached.
    QCOMPARE(view()->getNodeLatLng().size(), located);
    // The layout outlives this case while the watcher is a local object, so the watcher is taken
    // off first.
    ownLayout->removeObserver(&ownLayoutWatcher);
    // Detaches the local graph before it is destroyed at the end of the case, and restores the
    // shared one for the next.
    view()->setGraph(&scene->graph);
  }

  void aPropertyOfAnotherTypeIsNeverDrawnWith() {
    dov::Graph odd;
    // Takes the name "viewLayout" for a string property, so the view cannot get a layout of that
    // name from this graph.
    odd.getProperty<dov::StringProperty>("viewLayout");
    view()->setGraph(&odd);
    // The view still has a layout to draw with, one of its own. The typed lookup below finds none
    // in the graph, so the private one was not registered under that name.
    QVERIFY(view()->getGeoLayout());
    QVERIFY(!odd.getProperty<dov::LayoutProperty>("viewLayout"));
    QCOMPARE(view()->getGlGraphComposite()->getInputData()->getElementLayout(),
             view()->getGeoLayout());
    // Released with the graph, without touching the graph's string property.
    view()->setGraph(&scene->graph);
    QVERIFY(odd.existProperty("viewLayout"));
  }
};

// The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestZelvaneMapsGraphicsView)
#include "tst_ZelvaneMapsGraphicsView.moc"
