// The plain node-link view: opening a graph, drawing it through its graphics item, its state,
// its triggers, its menu and its interactors, and the example airports graph rendered to a
// picture for a human to look at.

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFile.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/InteractorComposite.h"
#include "dovrel/gui/views/NodeLinkDiagramView.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"

#include <QAction>
#include <QDir>
#include <QGLWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using dov::Coord;

namespace {

// Gets the view from the plugin registry by name and calls setupUi(), before which it has no
// graphics view; returns null when the registry gives none.
std::unique_ptr<dov::NodeLinkDiagramView> createView() {
  std::unique_ptr<dov::NodeLinkDiagramView> view(
      dov::PluginLister::instance()->getPluginObject<dov::NodeLinkDiagramView>("Graph Drawing",
                                                                               nullptr));
  if (view)
    view->setupUi();
  return view;
}

// A triangle of nodes without positions.
std::unique_ptr<dov::Graph> triangle() {
  auto graph = std::make_unique<dov::Graph>();
  const std::vector<dov::node> nodes = graph->addNodes(3);
  graph->addEdge(nodes[0], nodes[1]);
  graph->addEdge(nodes[1], nodes[2]);
  graph->addEdge(nodes[2], nodes[0]);
  return graph;
}

int countPixels(const QImage &image, const std::function<bool(QColor)> &keep) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += keep(image.pixelColor(x, y));
  return count;
}

// White has red 255 and fails the second test, so the background and the pale blend at a node's
// edge are not counted.
bool isNodeBlue(QColor c) { return c.blue() > 150 && c.red() < 120; }

// Saving is a by-product: neither result is checked, so a folder that cannot be written fails no
// test.
void savePicture(const QImage &image, const QString &name) {
  const QString folder = QString(DOV_BINARY_DIR) + "/tests/output/gui";
  QDir().mkpath(folder);
  image.save(folder + "/" + name + ".png");
}

} // namespace

class TestNodeLinkDiagramView : public QObject {
  Q_OBJECT
private slots:
  void registeredAndEmptyBeforeUse();
  void opensAGraphAndDrawsItInItsGraphicsView();
  void stateRestoresTheCameras();
  void changesOfDrawnPropertiesRedraw();
  void contextMenuCentersTheView();
  void installsTheCurrentInteractorOnItsGlWidget();
  void selectionRectangleShowsInTheGraphicsView();
  void rendersTheUsAirports();
};

void TestNodeLinkDiagramView::registeredAndEmptyBeforeUse() {
  // Fetched as a plain dov::View and without setupUi(), unlike createView(): the accessors must
  // answer with null or empty results before any set-up.
  std::unique_ptr<dov::View> view(
      dov::PluginLister::instance()->getPluginObject<dov::View>("Graph Drawing", nullptr));
  QVERIFY(view);
  QCOMPARE(view->category(), std::string("View"));
  QCOMPARE(view->graphicsView(), static_cast<QGraphicsView *>(nullptr));
  QVERIFY(view->configurationWidgets().isEmpty());
  QVERIFY(view->state().empty());
}

void TestNodeLinkDiagramView::opensAGraphAndDrawsItInItsGraphicsView() {
  auto view = createView();
  // Declared after the view and so deleted before it: the view has to let go of a graph that dies
  // first.
  auto graph = triangle();
  view->setGraph(graph.get());

  dov::GlScene *scene = view->getGlMainWidget()->getScene();
  QCOMPARE(scene->getLayersList().size(), std::size_t(1));
  dov::GlLayer *main = scene->getLayer("Main");
  QVERIFY(main);
  QCOMPARE(main->getCamera().is3D(), false);
  dov::GlGraphComposite *composite = scene->getGlGraphComposite();
  QVERIFY(composite);
  QCOMPARE(main->findGlEntity("Graph"), static_cast<dov::GlSimpleEntity *>(composite));
  QCOMPARE(composite->getGraph(), graph.get());
  // Drawn with the graph's own properties, given first positions.
  QCOMPARE(composite->getInputData()->getElementLayout(),
           graph->getProperty<dov::LayoutProperty>("viewLayout"));
  QCOMPARE(composite->getInputData()->getElementColor(),
           graph->getProperty<dov::ColorProperty>("viewColor"));
  // The triangle came without positions; had all nodes stayed on one point, these two would be
  // equal.
  QVERIFY(graph->getProperty<dov::LayoutProperty>("viewLayout")->getNodeValue(dov::node(0)) !=
          graph->getProperty<dov::LayoutProperty>("viewLayout")->getNodeValue(dov::node(1)));
  QCOMPARE(view->configurationWidgets().size(), 2);
  QVERIFY(view->centralItem());

  QGraphicsView *widget = view->graphicsView();
  widget->resize(300, 240);
  widget->show();
  QVERIFY(QTest::qWaitForWindowExposed(widget));
  // The resize reaches the scene through events, so wait until the viewport's width, its third
  // value, has followed.
  QTRY_COMPARE(view->getGlMainWidget()->getScene()->getViewport()[2], 300);
  auto *viewport = qobject_cast<QGLWidget *>(widget->viewport());
  QVERIFY(viewport);
  // repaint() draws synchronously, so the frame buffer grabbed next holds the current frame.
  viewport->repaint();
  const QImage shown = viewport->grabFrameBuffer();
  savePicture(shown, "triangle-in-view");
  QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::white));
  QVERIFY(countPixels(shown, isNodeBlue) > 100);
  // Centred for the size it is shown at: the graph fills the height, but for a small margin.
  int top = shown.height(), bottom = -1;
  // Finds the first and last rows with node colour. In a picture 240 high, the check below accepts
  // 1 to 13 for the top and 226 to 238 for the bottom; without blue pixels, top stays 240 and
  // bottom -1, and it fails.
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (isNodeBlue(shown.pixelColor(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  QVERIFY2(top > 0 && top < 14 && bottom < 239 && bottom > 225,
           qPrintable(QString("%1 to %2").arg(top).arg(bottom)));
  // Once the user moved the camera, a new size keeps it.
  dov::GlScene *glScene = view->getGlMainWidget()->getScene();
  glScene->translateCamera(30, 0, 0);
  // A copy, not a reference, so that the comparison after the resize is with the camera as it was
  // left here.
  const dov::Camera moved = glScene->getGraphCamera();
  widget->resize(320, 260);
  QTRY_COMPARE(glScene->getViewport()[2], 320);
  QVERIFY(glScene->getGraphCamera() == moved);

  // The snapshot has its own size, here 200 by 100, independent of the widget, which is 320 by 260
  // at this point.
  const QImage snapshot = view->snapshot(QSize(200, 100)).toImage();
  savePicture(snapshot, "triangle-snapshot");
  QCOMPARE(snapshot.size(), QSize(200, 100));
  QVERIFY(countPixels(snapshot, isNodeBlue) > 50);

  // Another graph replaces the scene's.
  auto other = triangle();
  view->setGraph(other.get());
  QCOMPARE(scene->getGlGraphComposite()->getGraph(), other.get());
  QCOMPARE(scene->getLayersList().size(), std::size_t(1));
}

void TestNodeLinkDiagramView::stateRestoresTheCameras() {
  auto graph = triangle();
  auto first = createView();
  first->setGraph(graph.get());
  // A reference to the live camera, so the setters below change what state() saves.
  dov::Camera &camera = first->getGlMainWidget()->getScene()->getGraphCamera();
  camera.setZoomFactor(3.5);
  camera.setCenter(Coord(1, 2, 0));
  camera.setEyes(Coord(1, 2, 10));
  const dov::DataSet state = first->state();
  QVERIFY(state.exist("cameras"));

  auto second = createView();
  second->setGraph(graph.get());
  dov::Camera &restored = second->getGlMainWidget()->getScene()->getGraphCamera();
  // Guards the test itself: had the second view started with zoom 3.5, the comparison below would
  // prove nothing.
  QVERIFY(restored.getZoomFactor() != 3.5);
  second->setState(state);
  // Read through the reference taken before setState(), so the camera must be changed in place and
  // not replaced.
  QCOMPARE(restored.getZoomFactor(), 3.5);
  QCOMPARE(restored.getCenter(), Coord(1, 2, 0));
  QCOMPARE(restored.getEyes(), Coord(1, 2, 10));
  // A record without cameras leaves them alone.
  second->setState(dov::DataSet());
  QCOMPARE(restored.getZoomFactor(), 3.5);
}

void TestNodeLinkDiagramView::changesOfDrawnPropertiesRedraw() {
  auto view = createView();
  auto graph = triangle();
  view->setGraph(graph.get());
  const std::vector<dov::Observable *> &triggers = view->redrawTriggers();
  // The list must start with the graph itself, whose own changes, such as the node added below,
  // call for a draw too.
  QCOMPARE(triggers.front(), static_cast<dov::Observable *>(graph.get()));
  for (const char *name : {"viewLayout", "viewSize", "viewShape", "viewColor", "viewSelection"})
    QVERIFY2(std::find(triggers.begin(), triggers.end(), graph->getProperty(name)) !=
                 triggers.end(),
             name);
  QSignalSpy drawn(view.get(), &dov::View::drawNeeded);
  graph->getProperty<dov::ColorProperty>("viewColor")
      ->setNodeValue(dov::node(0), dov::Color(255, 0, 0));
  // Waiting here lets the first draw finish; otherwise the colour change and the new node could
  // fall into one batch and give one draw.
  QTRY_COMPARE(drawn.count(), 1);
  graph->addNode();
  QTRY_COMPARE(drawn.count(), 2);
}

void TestNodeLinkDiagramView::contextMenuCentersTheView() {
  auto view = createView();
  auto graph = triangle();
  view->setGraph(graph.get());
  dov::Camera &camera = view->getGlMainWidget()->getScene()->getGraphCamera();
  // Taken by value, since camera is a reference and changes with the next two lines.
  const Coord centred = camera.getCenter();
  // Centre and eyes move by the same 50 units, which shifts the picture sideways without turning
  // the camera.
  camera.setCenter(centred + Coord(50, 0, 0));
  camera.setEyes(camera.getEyes() + Coord(50, 0, 0));

  QMenu menu;
  view->showContextMenu(&menu, QPointF(10, 10));
  QCOMPARE(menu.actions().size(), 1);
  QAction *center = menu.actions().first();
  QCOMPARE(center->text(), QString("Center view"));
  center->trigger();
  QCOMPARE(camera.getCenter(), centred);
}

void TestNodeLinkDiagramView::installsTheCurrentInteractorOnItsGlWidget() {
  auto view = createView();
  auto graph = triangle();
  view->setGraph(graph.get());
  std::unique_ptr<dov::InteractorComposite> tool(
      dov::PluginLister::instance()->getPluginObject<dov::InteractorComposite>("InteractorAddNode",
                                                                               nullptr));
  tool->construct();
  tool->setView(view.get());
  view->setCurrentInteractor(tool.get());
  // The tool filters events on the GL widget, not on the graphics view, so clicks have to be
  // passed on to that widget, as the next step checks.
  QCOMPARE(tool->installedOn(), static_cast<QObject *>(view->getGlMainWidget()));

  // A click on the graphics view reaches the tool through the scene item.
  QGraphicsView *widget = view->graphicsView();
  widget->resize(300, 300);
  widget->show();
  QVERIFY(QTest::qWaitForWindowExposed(widget));
  QTRY_COMPARE(view->getGlMainWidget()->getScene()->getViewport()[2], 300);
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 280));
  // Going from 3 nodes to 4 shows that the click reached the tool exactly once.
  QCOMPARE(graph->numberOfNodes(), 4u);
  // At the world point under the click: it shows there once drawn.
  const Coord placed =
      graph->getProperty<dov::LayoutProperty>("viewLayout")->getNodeValue(graph->nodes().back());
  const Coord screen =
      view->getGlMainWidget()->getScene()->getGraphCamera().worldTo2DViewport(placed);
  // The half pixel is the centre of the clicked pixel, 20.5 and 280.5; 1.5 leaves room for
  // rounding between pixels and world units.
  QVERIFY2(std::abs(screen.x - 20.5f) < 1.5f && std::abs(screen.y - 280.5f) < 1.5f,
           qPrintable(QString("%1, %2").arg(screen.x).arg(screen.y)));

  // Clearing the interactor must also remove the tool from the GL widget, or it would go on
  // receiving events after being dropped.
  view->setCurrentInteractor(nullptr);
  QCOMPARE(tool->installedOn(), static_cast<QObject *>(nullptr));
}

void TestNodeLinkDiagramView::selectionRectangleShowsInTheGraphicsView() {
  auto view = createView();
  auto graph = triangle();
  view->setGraph(graph.get());
  std::unique_ptr<dov::InteractorComposite> tool(
      dov::PluginLister::instance()->getPluginObject<dov::InteractorComposite>(
          "InteractorSelection", nullptr));
  tool->construct();
  view->setCurrentInteractor(tool.get());
  QGraphicsView *widget = view->graphicsView();
  widget->resize(300, 300);
  widget->show();
  QVERIFY(QTest::qWaitForWindowExposed(widget));
  QTRY_COMPARE(view->getGlMainWidget()->getScene()->getViewport()[2], 300);

  // Held down from the top-left corner to the middle: the rectangle covers that quarter.
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // Built by hand because QTest::mouseMove() takes no held button. In Qt the held buttons are
    // the state after the event, so the release passes none.
    QMouseEvent event(type, at, widget->viewport()->mapToGlobal(at), Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget->viewport(), &event);
  };
  send(QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(150, 150), Qt::LeftButton);
  auto *viewport = qobject_cast<QGLWidget *>(widget->viewport());
  viewport->repaint();
  const QImage shown = viewport->grabFrameBuffer();
  savePicture(shown, "selection-rectangle-in-view");
  // The first point lies inside the square from 2 to 150 on both axes, the second in the opposite
  // corner.
  const QColor inside = shown.pixelColor(10, 140), outside = shown.pixelColor(290, 290);
  QVERIFY2(inside.blue() > inside.red() + 20, qPrintable(inside.name()));
  QCOMPARE(outside, QColor(Qt::white));
  send(QEvent::MouseButtonRelease, QPoint(150, 150), Qt::NoButton);
  // The top node lies in that quarter.
  auto *selection = graph->getProperty<dov::BooleanProperty>("viewSelection");
  QVERIFY(selection->getNodeValue(dov::node(0)));
  // On the circle given to graphs without positions, the other two nodes sit lower than the first,
  // outside the rectangle.
  QVERIFY(!selection->getNodeValue(dov::node(2)));
}

void TestNodeLinkDiagramView::rendersTheUsAirports() {
  const std::string path = std::string(DOV_SOURCE_DIR) + "/examples/us-airports.graphml";
  // Without the example file the test is skipped, not failed; once the file is there, a failure to
  // read it does count.
  if (!QFile::exists(QString::fromStdString(path)))
    QSKIP("examples/us-airports.graphml is not there");
  dov::GraphFileError error;
  std::unique_ptr<dov::Graph> graph = dov::openGraphFile(path, &error);
  QVERIFY(graph);
  auto view = createView();
  view->setGraph(graph.get());
  // Longitude and latitude give the positions: Denver lies west of Boston.
  auto *layout = graph->getProperty<dov::LayoutProperty>("viewLayout");
  auto *code = graph->getProperty<dov::StringProperty>("code");
  Coord denver, boston;
  for (dov::node n : graph->nodes()) {
    if (code->getNodeValue(n) == "DEN")
      denver = layout->getNodeValue(n);
    if (code->getNodeValue(n) == "BOS")
      boston = layout->getNodeValue(n);
  }
  QVERIFY(denver.x < -100 && boston.x > -75 && std::abs(boston.y - 42.4f) < 0.5f);

  // As the user sees it after "Center view" in a window of that size.
  QGraphicsView *widget = view->graphicsView();
  widget->resize(1000, 600);
  widget->show();
  QVERIFY(QTest::qWaitForWindowExposed(widget));
  QTRY_COMPARE(view->getGlMainWidget()->getScene()->getViewport()[2], 1000);
  // Centred after the new size has arrived, as the fit depends on the viewport's proportions.
  view->centerView();
  // Called without a size, snapshot() takes the widget's, 1000 by 600.
  const QImage picture = view->snapshot().toImage();
  QCOMPARE(picture.size(), QSize(1000, 600));
  savePicture(picture, "us-airports");
  // The file's own drawing hints: orange airports, translucent blue routes over white.
  QVERIFY(countPixels(picture, [](QColor c) { return c.red() > 200 && c.blue() < 80; }) > 2000);
  // White and orange both fail this test, so what is counted is the blue of the routes. 2000 is a
  // small share of the 600,000 pixels, enough to prove that they were drawn at all.
  QVERIFY(countPixels(picture, [](QColor c) { return c.blue() > c.red() + 20; }) > 2000);
}

QTEST_MAIN(TestNodeLinkDiagramView)
#include "tst_nodelinkdiagramview.moc"
