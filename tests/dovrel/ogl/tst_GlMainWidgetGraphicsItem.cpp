// The scene drawn as an item of a graphics view with a GL viewport, over what lies below it, and
// the item's events reaching the widget where interactors listen.

#include "OglTestSupport.h"

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>

using dov::Color;
using dov::Coord;

class TestGlMainWidgetGraphicsItem : public QObject {
  Q_OBJECT

private slots:
  void drawsOverItemsBelowAndForwardsEvents();
};

namespace {

// Records the mouse and wheel events the widget receives, as an interactor would.
struct Recorder : QObject {
  std::vector<std::pair<QEvent::Type, QPoint>> events;
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
      events.emplace_back(event->type(), static_cast<QMouseEvent *>(event)->pos());
    if (event->type() == QEvent::Wheel)
      events.emplace_back(event->type(), static_cast<QWheelEvent *>(event)->position().toPoint());
    return false;
  }
};

} // namespace

void TestGlMainWidgetGraphicsItem::drawsOverItemsBelowAndForwardsEvents() {
  QGraphicsScene graphicsScene(0, 0, 300, 200);
  QGraphicsView view(&graphicsScene);
  auto *viewport = new QGLWidget(dov::GlMainWidget::defaultFormat(), nullptr,
                                 dov::GlMainWidget::getFirstQGLWidget());
  view.setViewport(viewport);
  view.setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  view.setFrameStyle(QFrame::NoFrame);
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.resize(300, 200);
  // What the web map would be: a green item under the GL item.
  graphicsScene.addRect(0, 0, 300, 200, QPen(Qt::NoPen), QBrush(QColor(0, 200, 0)));

  dov::GlMainWidget widget;
  dov::GlScene *scene = widget.getScene();
  scene->setBackgroundColor(Color(255, 255, 255, 0));
  scene->setClearBufferAtDraw(false);
  dov::GlLayer *layer = scene->createLayer("Main");
  layer->setCamera(new dov::Camera(scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5,
                                   10, false));
  layer->addGlEntity(new dov::GlComplexPolygon({{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
                                               Color(200, 0, 0), Color(), false),
                     "square");
  auto *item = new dov::GlMainWidgetGraphicsItem(&widget, 200, 200);
  graphicsScene.addItem(item);
  item->setPos(100, 0);
  // The item fixes the viewport size; fit a 20-unit box: 10 pixels per unit.
  dov::GlSceneZoomAndPan(scene, dov::BoundingBox(Coord(-10, -10, 0), Coord(10, 10, 0)), "Main", 1)
      .zoomAndPanAnimationStep(1);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  bool drawn = false;
  connect(item, &dov::GlMainWidgetGraphicsItem::itemDrawn, [&drawn]() { drawn = true; });
  viewport->update();
  QTRY_VERIFY(drawn);

  const QImage image = viewport->grabFrameBuffer();
  ogltest::savePicture(image, "graphics-item");
  // The square sits at the item's centre, the map shows around it, untouched by the scene.
  QVERIFY2(ogltest::near(image.pixel(200, 100), QColor(200, 0, 0)),
           qPrintable(ogltest::describe(image.pixel(200, 100))));
  QVERIFY(ogltest::near(image.pixel(150, 100), QColor(0, 200, 0)));
  QVERIFY(ogltest::near(image.pixel(50, 100), QColor(0, 200, 0)));

  Recorder recorder;
  widget.installEventFilter(&recorder);
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(130, 40));
  QWheelEvent wheel(QPointF(150, 60), viewport->mapToGlobal(QPoint(150, 60)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &wheel);
  QCOMPARE(recorder.events.size(), std::size_t(3));
  QCOMPARE(recorder.events[0].first, QEvent::MouseButtonPress);
  // Positions are relative to the item.
  QCOMPARE(recorder.events[0].second, QPoint(30, 40));
  QCOMPARE(recorder.events[1].first, QEvent::MouseButtonRelease);
  QCOMPARE(recorder.events[2].first, QEvent::Wheel);
  QCOMPARE(recorder.events[2].second, QPoint(50, 60));
  // Picking goes by item pixels too.
  std::vector<dov::SelectedEntity> found;
  QVERIFY(widget.pickGlEntities(100, 100, found));
  found.clear();
  QVERIFY(!widget.pickGlEntities(130, 100, found));
  widget.removeEventFilter(&recorder);
  // The widget goes before the graphics scene and its item, as in the geographic view.
}

QTEST_MAIN(TestGlMainWidgetGraphicsItem)
#include "tst_GlMainWidgetGraphicsItem.moc"
