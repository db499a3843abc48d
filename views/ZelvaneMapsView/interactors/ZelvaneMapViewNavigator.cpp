/*
 * Turns widget events into navigation, choosing the path by the view's current type on each event.
 * In a web-map mode mouse and wheel events are relayed to the map and the camera is left alone.
 * Otherwise a press records the pointer and starts a drag, each move rotates by the distance since
 * the last one, and a release ends it, while wheel and key events act at once. Rotations go
 * through rotateCamera() and trans(), and the view is then redrawn.
 */
#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewNavigator.h"

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "views/ZelvaneMapsView/interactors/SphericalRotation.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdlib>

namespace {

// One wheel notch.
constexpr int kWheelStep = 120;
// Radians per pixel of drag, and per arrow key press.
constexpr float kDragAngle = -0.005f;
constexpr float kKeyAngle = 0.05f;

bool isMouseOrWheel(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
    return true;
  default:
    return false;
  }
}

} // namespace

bool ZelvaneMapViewNavigator::eventFilter(QObject *widget, QEvent *e) {
  auto *view = qobject_cast<dov::ZelvaneMapsView *>(this->view());
  if (!view) {
    return false;
  }

  if (dov::ZelvaneMapsView::isWebMapType(view->viewType())) {
    if (!isMouseOrWheel(e->type())) {
      return false;
    }
    QCoreApplication::sendEvent(view->getZelvaneMap(), e);
    // The map has zoomed. A wheel left untaken would travel on from the OpenGL item to the map's
    // own item beneath it in the scene and zoom the map a second time.
    return e->type() == QEvent::Wheel;
  }

  auto *glWidget = qobject_cast<dov::GlMainWidget *>(widget);
  if (!glWidget) {
    return false;
  }
  dov::Camera &camera = glWidget->getScene()->getGraphCamera();

  switch (e->type()) {
  case QEvent::Wheel: {
    // Qt 4's wheel events had one orientation, the dominant one.
    const QPoint angle = static_cast<QWheelEvent *>(e)->angleDelta();
    if (std::abs(angle.x()) > std::abs(angle.y())) {
      return false;
    }
    // Integer division drops the part of a notch: a delta of 240 gives 2 steps, -120 gives -1 and
    // 60 gives 0.
    glWidget->getScene()->zoomXY(angle.y() / kWheelStep, static_cast<int>(glWidget->width() * 0.5),
                                 static_cast<int>(glWidget->height() * 0.5));
    view->draw(nullptr);
    return true;
  }
  case QEvent::MouseButtonPress: {
    auto *mouse = static_cast<QMouseEvent *>(e);
    // A second press during a drag is left untaken, so it cannot move the drag's reference point.
    if (inRotation || mouse->button() != Qt::LeftButton) {
      return false;
    }
    x = mouse->x();
    y = mouse->y();
    inRotation = true;
    return true;
  }
  case QEvent::MouseButtonRelease:
    if (static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton) {
      return false;
    }
    inRotation = false;
    return true;
  case QEvent::MouseMove: {
    if (!inRotation) {
      return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(e);
    // Moving 10 pixels down gives -0.05, the same turn as one press of the Down key. The reference
    // point is then advanced, so each move adds only its own distance.
    const float angle1 = kDragAngle * static_cast<float>(mouse->y() - y);
    const float angle2 = kDragAngle * static_cast<float>(mouse->x() - x);
    rotateCamera(camera, angle1, angle2);
    x = mouse->x();
    y = mouse->y();
    view->draw(nullptr);
    return true;
  }
  case QEvent::KeyPress: {
    float angle1 = 0;
    float angle2 = 0;
    switch (static_cast<QKeyEvent *>(e)->key()) {
    case Qt::Key_Left:
      angle2 = -kKeyAngle;
      break;
    case Qt::Key_Up:
      angle1 = kKeyAngle;
      break;
    case Qt::Key_Right:
      angle2 = kKeyAngle;
      break;
    case Qt::Key_Down:
      angle1 = -kKeyAngle;
      break;
    default:
      break;
    }
    rotateCamera(camera, angle1, angle2);
    view->draw(nullptr);
    return true;
  }
  default:
    return false;
  }
}

void ZelvaneMapViewNavigator::viewChanged(dov::View *) {}

void ZelvaneMapViewNavigator::rotateCamera(dov::Camera &camera, float angle1, float angle2) {
  // Both points are taken relative to the current centre, because trans() rotates about the
  // origin; this is also why the centre can then be set to the origin without changing the viewing
  // distance.
  dov::Coord c1 = camera.getEyes() - camera.getCenter();
  dov::Coord c2 = camera.getEyes() - camera.getCenter() + camera.getUp();
  trans(c1, c2, angle1, angle2);
  camera.setCenter(dov::Coord(0, 0, 0));
  camera.setEyes(c1);
  // The up vector is the difference of the two rotated points, so the eye must already hold its
  // new value here. Setting up first would subtract the old eye position and tilt the camera.
  camera.setUp(c2 - camera.getEyes());
}
