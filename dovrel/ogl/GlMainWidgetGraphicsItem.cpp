#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"

#include "dovrel/ogl/GlMainWidget.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace dov {

GlMainWidgetGraphicsItem::GlMainWidgetGraphicsItem(GlMainWidget *glMainWidget, int width,
                                                   int height)
    : glMainWidget(glMainWidget), width(width), height(height) {}

GlMainWidgetGraphicsItem::~GlMainWidgetGraphicsItem() = default;

void GlMainWidgetGraphicsItem::resize(int w, int h) {
  prepareGeometryChange();
  width = w;
  height = h;
}

QRectF GlMainWidgetGraphicsItem::boundingRect() const { return QRectF(0, 0, width, height); }

void GlMainWidgetGraphicsItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

bool GlMainWidgetGraphicsItem::eventFilter(QObject *watched, QEvent *event) {
  return QGraphicsObject::eventFilter(watched, event);
}
void GlMainWidgetGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent *) {}
void GlMainWidgetGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *) {}
void GlMainWidgetGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) {}
void GlMainWidgetGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent *) {}
void GlMainWidgetGraphicsItem::wheelEvent(QGraphicsSceneWheelEvent *) {}
void GlMainWidgetGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent *) {}
void GlMainWidgetGraphicsItem::keyPressEvent(QKeyEvent *) {}
void GlMainWidgetGraphicsItem::keyReleaseEvent(QKeyEvent *) {}
bool GlMainWidgetGraphicsItem::forwardMouse(QEvent::Type, const QPointF &, Qt::MouseButton,
                                            Qt::MouseButtons, Qt::KeyboardModifiers) {
  return false;
}

} // namespace dov
