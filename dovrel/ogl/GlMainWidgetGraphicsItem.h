#ifndef DOVREL_OGL_GLMAINWIDGETGRAPHICSITEM_H
#define DOVREL_OGL_GLMAINWIDGETGRAPHICSITEM_H

#include <QEvent>
#include <QGraphicsObject>
#include <QPointer>

namespace dov {

class GlMainWidget;

// Draws a GlMainWidget's scene inside a QGraphicsView whose viewport is a QGLWidget sharing the
// framework's context, and passes the pointer, wheel, key and hover events it receives on to that
// widget (positions relative to the item), so that interactors installed on the widget work in
// the graphics view. The widget itself is never shown; the item keeps the widget's size and its
// scene's viewport in step with its own size.
class GlMainWidgetGraphicsItem : public QGraphicsObject {
  Q_OBJECT
public:
  GlMainWidgetGraphicsItem(GlMainWidget *glMainWidget, int width, int height);
  ~GlMainWidgetGraphicsItem() override;

  // Null once the widget is gone: the graphics view may delete it before the scene goes.
  GlMainWidget *getGlMainWidget() const { return glMainWidget; }
  void resize(int width, int height);
  // Marks the scene as needing a fresh draw at the next paint.
  void setRedrawNeeded(bool redrawNeeded) { this->redrawNeeded = redrawNeeded; }
  bool isRedrawNeeded() const { return redrawNeeded; }

  QRectF boundingRect() const override;
  // Draws only when the painter's engine is OpenGL; otherwise paints nothing.
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
             QWidget *widget) override;

signals:
  void itemDrawn();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
  void wheelEvent(QGraphicsSceneWheelEvent *event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;

private:
  // Sends a mouse event of `type` at the item position `pos` to the widget; returns its
  // acceptance.
  bool forwardMouse(QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

  QPointer<GlMainWidget> glMainWidget;
  int width;
  int height;
  bool redrawNeeded = true;
};

} // namespace dov

#endif
