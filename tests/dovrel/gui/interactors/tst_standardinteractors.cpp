// The standard interactors driven as a user would: synthetic mouse and key events on a shown
// GlMainWidget, and what they do to the graph.

#include "InteractorTestScene.h"

#include "dovrel/gui/InteractorComponent.h"
#include "dovrel/gui/MouseNKeysNavigator.h"

#include <QAction>
#include <QtTest>

using dov::Coord;
using guitest::InteractorScene;

namespace {

const std::vector<std::string> kToolBarOrder = {
    "InteractorNavigation", "InteractorSelection", "InteractorSelectionModifier",
    "InteractorAddNode",    "InteractorAddEdge",   "InteractorEditEdgeBends"};

// Counts the notifications a property sends: one per batch while observers are held.
struct NotificationCounter : dov::Observer {
  int notifications = 0;
  void treatEvents(const std::vector<dov::Event> &) override { ++notifications; }
};

} // namespace

class TestStandardInteractors : public QObject {
  Q_OBJECT
private slots:
  void registeredForThePlainViewInToolBarOrder();
  void selectionClicks();
  void selectionRectangleIsDrawnAndSelectsWhatItTouches();
  void selectionModifierMovesSelectedNodesAndBendsInOneBatchPerMove();
  void selectionModifierGrabsAnUnselectedNode();
  void addNodeOnClickButNotOnDrag();
  void addEdgeBetweenTwoClickedNodesWithBends();
  void addEdgeIsGivenUpByEscapeOrRightClick();
  void bendEditorMovesAddsAndRemovesBends();
};

void TestStandardInteractors::registeredForThePlainViewInToolBarOrder() {
  dov::PluginLister *lister = dov::PluginLister::instance();
  unsigned int previous = UINT_MAX;
  for (const std::string &name : kToolBarOrder) {
    QVERIFY2(lister->pluginExists(name), name.c_str());
    std::unique_ptr<dov::Interactor> tool(lister->getPluginObject<dov::Interactor>(name, nullptr));
    QVERIFY(tool);
    QCOMPARE(tool->category(), std::string("Interactor"));
    QVERIFY(tool->isCompatible("Graph Drawing"));
    QVERIFY(!tool->isCompatible("Geo View (Zelvane Maps)"));
    QVERIFY2(tool->priority() < previous, name.c_str());
    previous = tool->priority();
    QVERIFY(!tool->action()->text().isEmpty());
    QVERIFY2(!tool->action()->icon().isNull(), name.c_str());
    std::unique_ptr<QWidget> help(tool->configurationWidget());
    QVERIFY(help);

    // The navigator first, the tool's own component last, so that it sees events first.
    tool->construct();
    const auto &components = static_cast<dov::InteractorComposite *>(tool.get())->components();
    QVERIFY(qobject_cast<dov::MouseNKeysNavigator *>(components.first()));
    QCOMPARE(components.size() > 1, name != "InteractorNavigation");
  }
}

void TestStandardInteractors::selectionClicks() {
  InteractorScene scene;
  QVERIFY(scene.setUp());
  auto tool = scene.install("InteractorSelection");
  QVERIFY(tool);
  dov::BooleanProperty *selected = scene.selection;

  scene.click(InteractorScene::pixel(-5, 5));
  QVERIFY(selected->getNodeValue(scene.a));
  scene.click(InteractorScene::pixel(0, -5)); // another node: it alone
  QVERIFY(!selected->getNodeValue(scene.a));
  QVERIFY(selected->getNodeValue(scene.c));
  scene.click(InteractorScene::pixel(5, 5), Qt::ShiftModifier);
  QVERIFY(selected->getNodeValue(scene.c) && selected->getNodeValue(scene.b));
  scene.click(InteractorScene::pixel(5, 5), Qt::ControlModifier); // toggles it off again
  QVERIFY(selected->getNodeValue(scene.c) && !selected->getNodeValue(scene.b));
  scene.click(InteractorScene::pixel(0, 5)); // the middle of the edge
  QVERIFY(selected->getEdgeValue(scene.ab));
  QVERIFY(!selected->getNodeValue(scene.c));
  scene.click(InteractorScene::pixel(-8, -8)); // empty space
  for (dov::node n : scene.graph.nodes())
    QVERIFY(!selected->getNodeValue(n));
  QVERIFY(!selected->getEdgeValue(scene.ab));

  // The left button selects, so the middle one pans.
  const Coord centre = scene.widget.getScene()->getGraphCamera().getCenter();
  scene.mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton, Qt::MiddleButton);
  scene.moveTo(QPoint(130, 100), Qt::MiddleButton);
  scene.mouse(QEvent::MouseButtonRelease, QPoint(130, 100), Qt::MiddleButton, Qt::NoButton);
  QVERIFY(guitest::near(scene.widget.getScene()->getGraphCamera().getCenter(),
                        centre + Coord(-3, 0, 0)));
}

void TestStandardInteractors::selectionRectangleIsDrawnAndSelectsWhatItTouches() {
  InteractorScene scene;
  QVERIFY(scene.setUp());
  auto tool = scene.install("InteractorSelection");
  scene.selection->setNodeValue(scene.c, true);

  // The rectangle shows while the button is held.
  const QPoint from = InteractorScene::pixel(-8, 8), to = InteractorScene::pixel(8, 2);
  scene.press(from);
  scene.moveTo(to);
  const QImage during = scene.widget.grabScene();
  const QRgb inside = during.pixel(InteractorScene::pixel(0, 7)); // empty space inside it
  QVERIFY2(qBlue(inside) > qRed(inside) + 20, qPrintable(QString::number(inside, 16)));
  QCOMPARE(QColor(during.pixel(InteractorScene::pixel(0, -8))), QColor(Qt::white));
  scene.release(to);

  QVERIFY(scene.selection->getNodeValue(scene.a));
  QVERIFY(scene.selection->getNodeValue(scene.b));
  QVERIFY(scene.selection->getEdgeValue(scene.ab));
  QVERIFY(!scene.selection->getNodeValue(scene.c)); // replaced, not added
  // Gone once released.
  QCOMPARE(QColor(scene.widget.grabScene().pixel(InteractorScene::pixel(0, 7))), QColor(Qt::white));

  // With Shift the rectangle adds.
  scene.drag(InteractorScene::pixel(-3, -3), InteractorScene::pixel(3, -7), Qt::ShiftModifier);
  QVERIFY(scene.selection->getNodeValue(scene.a) && scene.selection->getNodeValue(scene.c));
}

void TestStandardInteractors::selectionModifierMovesSelectedNodesAndBendsInOneBatchPerMove() {
  InteractorScene scene;
  QVERIFY(scene.setUp());
  auto tool = scene.install("InteractorSelectionModifier");
  scene.layout->setEdgeValue(scene.ab, {Coord(0, 8)});
  scene.selection->setNodeValue(scene.a, true);
  scene.selection->setNodeValue(scene.b, true);
  NotificationCounter counter;
  scene.layout->addObserver(&counter);

  scene.drag(InteractorScene::pixel(-5, 5), InteractorScene::pixel(-2, 3)); // by (3, -2)
  scene.layout->removeObserver(&counter);
  QVERIFY2(guitest::near(scene.layout->getNodeValue(scene.a), Coord(-2, 3)),
           guitest::describe(scene.layout->getNodeValue(scene.a)));
  QVERIFY(guitest::near(scene.layout->getNodeValue(scene.b), Coord(8, 3)));
  QVERIFY(guitest::near(scene.layout->getEdgeValue(scene.ab).at(0), Coord(3, 6)));
  QCOMPARE(scene.layout->getNodeValue(scene.c), Coord(0, -5));
  QCOMPARE(counter.notifications, 4); // one per move event
}

void TestStandardInteractors::selectionModifierGrabsAnUnselectedNode() {
  InteractorScene scene;
  QVERIFY(scene.setUp());
  auto tool = scene.install("InteractorSelectionModifier");
  scene.selection->setNodeValue(scene.a, true);

  scene.drag(InteractorScene::pixel(0, -5), InteractorScene::pixel(0, -8));
  QVERIFY(guitest::near(scene.layout->getNodeValue(scene.c), Coord(0, -8)));
  QVERIFY(scene.selection->getNodeValue(scene.c));
  QVERIFY(!scene.selection->getNodeValue(scene.a));
  QCOMPARE(scene.layout->getNodeValue(scene.a), Coord(-5, 5));

  // A drag on empty space selects in a rectangle and moves nothing.
  scene.drag(InteractorScene::pixel(-9, 9), InteractorScene::pixel(9, 1));
  QVERIFY(scene.selection->getNodeValue(scene.a) && scene.selection->getNodeValue(scene.b));
  QCOMPARE(scene.layout->getNodeValue(scene.a), Coord(-5, 5));
}

void TestStandardInteractors::addNodeOnClickButNotOnDrag() {
  InteractorScene scene;
  QVERIFY(scene.setUp());
  auto tool = scene.install("InteractorAddNode");

  scene.click(InteractorScene::pixel(3, -7));
  QCOMPARE(scene.graph.numberOfNodes(), 4u);
  const dov::node added = scene.graph.nodes().back();
  QVERIFY2(guitest::near(scene.layout->getNodeValue(added), Coord(3, -7)),
           guitest::describe(scene.layout->getNodeValue(added)));

  // A drag pans instead: the camera moves, no node is added.
  const Coord centre = scene.widget.getScene()->getGraphCamera().getCenter();
  scene.drag(QPoint(100, 100), QPoint(140, 100));
  QCOMPARE(scene.graph.numberOfNodes(), 4u);
  QVERIFY(scene.widget.getScene()->getGraphCamera().getCenter() != centre);
}

void TestStandardInteractors::addEdgeBetweenTwoClickedNodesWithBends() {
  InteractorScene scene;
  QVERIFY(scene.setUp());
  auto tool = scene.install("InteractorAddEdge");

  scene.click(InteractorScene::pixel(0, -5));  // c
  scene.click(InteractorScene::pixel(-6, -5)); // a bend on empty space
  scene.moveTo(InteractorScene::pixel(-5, 0), Qt::NoButton);
  // The line from c through the bend follows the pointer.
  const QRgb line = scene.widget.grabScene().pixel(InteractorScene::pixel(-5.5f, -2.5f));
  QVERIFY2(QColor(line) != QColor(Qt::white), qPrintable(QString::number(line, 16)));
  scene.click(InteractorScene::pixel(-0.5f, -5)); // c again: with a bend, a loop is wanted
  QCOMPARE(scene.graph.numberOfEdges(), 2u);
  const dov::edge loop = scene.graph.edges().back();
  QCOMPARE(scene.graph.source(loop), scene.c);
  QCOMPARE(scene.graph.target(loop), scene.c);

  scene.click(InteractorScene::pixel(0, -5)); // c
  scene.click(InteractorScene::pixel(0, -5)); // c again without bends: ignored
  scene.click(InteractorScene::pixel(-7, 0)); // a bend
  scene.click(InteractorScene::pixel(-5, 5)); // a
  QCOMPARE(scene.graph.numberOfEdges(), 3u);
  const dov::edge added = scene.graph.edges().back();
  QCOMPARE(scene.graph.source(added), scene.c);
  QCOMPARE(scene.graph.target(added), scene.a);
  const std::vector<Coord> bends = scene.layout->getEdgeValue(added);
  QCOMPARE(bends.size(), std::size_t(1));
  QVERIFY2(guitest::near(bends[0], Coord(-7, 0)), guitest::describe(bends[0]));
}

void TestStandardInteractors::addEdgeIsGivenUpByEscapeOrRightClick() {
  InteractorScene scene;
  QVERIFY(scene.setUp());
  auto tool = scene.install("InteractorAddEdge");

  scene.click(InteractorScene::pixel(-5, 5));
  scene.key(Qt::Key_Escape);
  scene.click(InteractorScene::pixel(0, -5)); // starts a new edge instead of ending one
  scene.click(InteractorScene::pixel(5, 5), Qt::NoModifier, Qt::RightButton);
  scene.click(InteractorScene::pixel(5, 5)); // starts again
  QCOMPARE(scene.graph.numberOfEdges(), 1u);
  scene.click(InteractorScene::pixel(-5, 5));
  QCOMPARE(scene.graph.numberOfEdges(), 2u);
  QCOMPARE(scene.graph.source(scene.graph.edges().back()), scene.b);
}

void TestStandardInteractors::bendEditorMovesAddsAndRemovesBends() {
  InteractorScene scene;
  QVERIFY(scene.setUp());
  auto tool = scene.install("InteractorEditEdgeBends");
  scene.layout->setEdgeValue(scene.ab, {Coord(0, 8)});

  // A click on the edge makes it the edited one; then its handle can be dragged.
  scene.click(InteractorScene::pixel(-2.5f, 6.5f)); // on the segment a to the bend
  scene.drag(InteractorScene::pixel(0, 8), InteractorScene::pixel(2, 1));
  std::vector<Coord> bends = scene.layout->getEdgeValue(scene.ab);
  QCOMPARE(bends.size(), std::size_t(1));
  QVERIFY2(guitest::near(bends[0], Coord(2, 1)), guitest::describe(bends[0]));

  // A double click on the segment from the bend to b adds a bend between them.
  scene.doubleClick(InteractorScene::pixel(3.5f, 3));
  bends = scene.layout->getEdgeValue(scene.ab);
  QCOMPARE(bends.size(), std::size_t(2));
  QVERIFY(guitest::near(bends[0], Coord(2, 1)));
  QVERIFY2(guitest::near(bends[1], Coord(3.5f, 3), 0.2f), guitest::describe(bends[1]));

  // Shift + click on a handle removes its bend.
  scene.click(InteractorScene::pixel(2, 1), Qt::ShiftModifier);
  bends = scene.layout->getEdgeValue(scene.ab);
  QCOMPARE(bends.size(), std::size_t(1));
  QVERIFY(guitest::near(bends[0], Coord(3.5f, 3), 0.2f));

  // A click on empty space ends the editing: the handle no longer answers (the press on it only
  // picks the edge again).
  scene.click(InteractorScene::pixel(-8, -8));
  scene.drag(InteractorScene::pixel(3.5f, 3), InteractorScene::pixel(0, 0));
  QVERIFY(guitest::near(scene.layout->getEdgeValue(scene.ab).at(0), Coord(3.5f, 3), 0.2f));
}

QTEST_MAIN(TestStandardInteractors)
#include "tst_standardinteractors.moc"
