/*
 * Turns mouse, wheel and key events on a GlMainWidget into camera moves, then redraws the widget.
 * The event filter sends key presses to keyEvent and the rest to mouseEvent. A drag is a small
 * state machine: a press picks the mode and start point, moves apply it step by step, and a
 * release ends it. Returning true consumes the event; false leaves it to other filters and the
 * widget.
 */
#include "dovrel/gui/MouseNKeysNavigator.h"

#include "dovrel/ogl/GlMainWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace dov {

namespace {

constexpr int kKeyPanPixels = 20;
constexpr float kRotationPerPixel = 0.01f;

} // namespace

bool MouseNKeysNavigator::eventFilter(QObject *watched, QEvent *event) {
  auto *widget = qobject_cast<GlMainWidget *>(watched);
  if (!widget)
    return false;
  if (event->type() == QEvent::KeyPress)
    return keyEvent(widget, event);
  return mouseEvent(widget, event);
}

bool MouseNKeysNavigator::mouseEvent(GlMainWidget *widget, QEvent *event) {
  GlScene *scene = widget->getScene();
  switch (event->type()) {
  case QEvent::Wheel: {
    auto *wheel = static_cast<QWheelEvent *>(event);
    // Qt reports 120 units for a usual wheel notch, so a delta of 240 gives 2 steps. A delta such
    // as 60 gives 0 and is consumed without zooming, while a purely horizontal one is passed on.
    const int steps = wheel->angleDelta().y() / 120;
    if (steps == 0)
      return wheel->angleDelta().y() != 0;
    scene->zoomXY(steps, int(wheel->position().x()), int(wheel->position().y()));
    widget->draw(false);
    return true;
  }
  case QEvent::MouseButtonPress: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Ctrl with the left button turns the scene on any camera. The right button does so only in
    // 3D; in 2D its press falls through to false.
    const bool rotate = (mouse->button() == Qt::LeftButton &&
                         (mouse->modifiers() & Qt::ControlModifier)) ||
                        (mouse->button() == Qt::RightButton && scene->getGraphCamera().is3D());
    if (rotate)
      dragging = Drag::Rotate;
    else if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::MiddleButton)
      dragging = Drag::Pan;
    else
      return false;
    last = mouse->pos();
    return true;
  }
  case QEvent::MouseMove: {
    if (dragging == Drag::None)
      return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint delta = mouse->pos() - last;
    // Moved on at each event, so delta is the step since the last move and not since the press.
    // Going from (100, 100) to (110, 95) gives (10, -5): a pan passes (-10, 5), a rotation (-0.05,
    // 0.1).
    last = mouse->pos();
    if (dragging == Drag::Pan)
      // The camera moves against the drag so that the scene follows the pointer.
      scene->translateCamera(-delta.x(), -delta.y(), 0);
    else
      scene->rotateScene(delta.y() * kRotationPerPixel, delta.x() * kRotationPerPixel, 0);
    widget->draw(false);
    return true;
  }
  case QEvent::MouseButtonRelease:
    if (dragging == Drag::None)
      return false;
    dragging = Drag::None;
    return true;
  default:
    return false;
  }
}

bool MouseNKeysNavigator::keyEvent(GlMainWidget *widget, QEvent *event) {
  auto *key = static_cast<QKeyEvent *>(event);
  GlScene *scene = widget->getScene();
  switch (key->key()) {
  case Qt::Key_Left:
    // Same sign as a drag to the right, so the scene shifts 20 pixels right.
    scene->translateCamera(-kKeyPanPixels, 0, 0);
    break;
  case Qt::Key_Right:
    scene->translateCamera(kKeyPanPixels, 0, 0);
    break;
  case Qt::Key_Up:
    scene->translateCamera(0, -kKeyPanPixels, 0);
    break;
  case Qt::Key_Down:
    scene->translateCamera(0, kKeyPanPixels, 0);
    break;
  case Qt::Key_PageUp:
  case Qt::Key_Plus:
    // Keys carry no pointer position, so the zoom is about the widget's centre.
    scene->zoomXY(1, widget->width() / 2, widget->height() / 2);
    break;
  case Qt::Key_PageDown:
  case Qt::Key_Minus:
    scene->zoomXY(-1, widget->width() / 2, widget->height() / 2);
    break;
  default:
    return false;
  }
  widget->draw(false);
  return true;
}

} // namespace dov
