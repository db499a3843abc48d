/*
 * Shows the scene of an undisplayed GL widget inside a QGraphicsView and hands the input the item
 * receives back to that widget. A draw request from the widget, or a resize, schedules an update;
 * the view then calls paint, which aims the scene's viewport at the item's place in the window,
 * draws with raw GL between saved and restored states, and moves the viewport back to the origin.
 * Mouse, hover, wheel and key events are sent synchronously to the widget. The widget is held by a
 * guarded pointer, which turns null if the widget is deleted first.
 */
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"

#include "dovrel/ogl/GlMainWidget.h"

#include <QCoreApplication>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>

namespace dov {

// The widget must not be null here, as it is connected and filtered without a test. Hover events
// are off by default in Qt and must be switched on for hoverMoveEvent, and only a focusable item
// gets key events.
GlMainWidgetGraphicsItem::GlMainWidgetGraphicsItem(GlMainWidget *glMainWidget, int width,
                                                   int height)
    : glMainWidget(glMainWidget), width(width), height(height) {
  setFlag(QGraphicsItem::ItemIsFocusable, true);
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::AllButtons);
  resize(width, height);
  connect(glMainWidget, &GlMainWidget::drawRequested, this, [this]() {
    redrawNeeded = true;
    update();
  });
  // Interactors set their cursor on the widget; show it over the item.
  glMainWidget->installEventFilter(this);
}

GlMainWidgetGraphicsItem::~GlMainWidgetGraphicsItem() {
  if (glMainWidget)
    glMainWidget->removeEventFilter(this);
}

// The scene indexes items by boundingRect, which is built from width and height, so
// prepareGeometryChange has to come before either changes. Sizes below 1 are raised: resize(0, 50)
// gives 1 by 50.
void GlMainWidgetGraphicsItem::resize(int w, int h) {
  prepareGeometryChange();
  width = std::max(w, 1);
  height = std::max(h, 1);
  redrawNeeded = true;
  update();
  if (!glMainWidget)
    return;
  // The widget is never shown: its size only serves picking and interactors.
  glMainWidget->resize(width, height);
  glMainWidget->getScene()->setViewport(0, 0, width, height);
}

QRectF GlMainWidgetGraphicsItem::boundingRect() const { return QRectF(0, 0, width, height); }

void GlMainWidgetGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                     QWidget *) {
  const QPaintEngine *engine = painter->paintEngine();
  if (!glMainWidget || !engine ||
      (engine->type() != QPaintEngine::OpenGL2 && engine->type() != QPaintEngine::OpenGL))
    return;
  const qreal ratio = painter->device()->devicePixelRatioF();
  const QRect device = painter->deviceTransform().mapRect(boundingRect()).toAlignedRect();
  const int deviceHeight = static_cast<int>(painter->device()->height() * ratio);
  const int w = static_cast<int>(device.width() * ratio), h = static_cast<int>(device.height() * ratio);
  // With a ratio of 1, an item 200 high whose top is at 100 in a device 600 high gets 600 - 100 -
  // 200 = 300 as its bottom row.
  GlScene *scene = glMainWidget->getScene();
  // GL counts rows from the bottom of the window.
  scene->setViewport(static_cast<int>(device.x() * ratio),
                     deviceHeight - static_cast<int>(device.y() * ratio) - h, w, h);

  // The scene changes blending, depth and matrix state that QPainter also relies on, so everything
  // is pushed before the draw and popped after it. The two matrix stacks are not covered by the
  // attribute stack and are saved apart; the final glPopAttrib also brings back the matrix mode.
  painter->beginNativePainting();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  scene->draw();
  glMainWidget->announceDrawn();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
  painter->endNativePainting();

  // Picking and interactors work in item pixels.
  scene->setViewport(0, 0, w, h);
  redrawNeeded = false;
  emit itemDrawn();
}

bool GlMainWidgetGraphicsItem::eventFilter(QObject *watched, QEvent *event) {
  if (watched == glMainWidget && event->type() == QEvent::CursorChange)
    setCursor(glMainWidget->cursor());
  // False lets the widget handle the event as well; the filter only listens.
  return false;
}

bool GlMainWidgetGraphicsItem::forwardMouse(QEvent::Type type, const QPointF &pos,
                                            Qt::MouseButton button, Qt::MouseButtons buttons,
                                            Qt::KeyboardModifiers modifiers) {
  if (!glMainWidget)
    return false;
  const QPointF global = glMainWidget->mapToGlobal(pos.toPoint());
  QMouseEvent event(type, pos, pos, global, button, buttons, modifiers);
  // sendEvent returns after delivery, so the event can live on the stack and its acceptance can be
  // read right away.
  QCoreApplication::sendEvent(glMainWidget, &event);
  return event.isAccepted();
}

void GlMainWidgetGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent *event) {
  // Without the focus, later key events would not reach this item.
  setFocus(Qt::MouseFocusReason);
  forwardMouse(QEvent::MouseButtonPress, event->pos(), event->button(), event->buttons(),
               event->modifiers());
  // Keep receiving the moves and the release of this press.
  event->accept();
}

void GlMainWidgetGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
  forwardMouse(QEvent::MouseButtonRelease, event->pos(), event->button(), event->buttons(),
               event->modifiers());
  event->accept();
}

void GlMainWidgetGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) {
  forwardMouse(QEvent::MouseButtonDblClick, event->pos(), event->button(), event->buttons(),
               event->modifiers());
  event->accept();
}

void GlMainWidgetGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event) {
  // Qt reports no single causing button for a move; the buttons held down during a drag travel in
  // the second argument.
  forwardMouse(QEvent::MouseMove, event->pos(), Qt::NoButton, event->buttons(),
               event->modifiers());
  event->accept();
}

// Moves with no button held arrive as hover events, and the widget sees them as plain mouse moves.
void GlMainWidgetGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event) {
  forwardMouse(QEvent::MouseMove, event->pos(), Qt::NoButton, Qt::NoButton, event->modifiers());
}

void GlMainWidgetGraphicsItem::wheelEvent(QGraphicsSceneWheelEvent *event) {
  if (!glMainWidget)
    return;
  // The scene event has one delta and an orientation, while QWheelEvent wants a vector: a vertical
  // delta of 120 becomes (0, 120).
  const QPoint angle = event->orientation() == Qt::Vertical ? QPoint(0, event->delta())
                                                            : QPoint(event->delta(), 0);
  const QPointF global = glMainWidget->mapToGlobal(event->pos().toPoint());
  QWheelEvent wheel(event->pos(), global, QPoint(), angle, event->buttons(), event->modifiers(),
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(glMainWidget, &wheel);
  // A wheel turn the widget leaves unaccepted stays available to whatever lies behind the item.
  event->setAccepted(wheel.isAccepted());
}

// The same event object is passed on, so the widget's acceptance needs no copying back.
void GlMainWidgetGraphicsItem::keyPressEvent(QKeyEvent *event) {
  if (glMainWidget)
    QCoreApplication::sendEvent(glMainWidget, event);
}

void GlMainWidgetGraphicsItem::keyReleaseEvent(QKeyEvent *event) {
  if (glMainWidget)
    QCoreApplication::sendEvent(glMainWidget, event);
}

} // namespace dov
