#include "dovrel/app/WindowGrabber.h"

#include <QGLWidget>
#include <QPainter>
#include <QPixmap>

namespace {

// What `widget` shows, painted afresh and read back from its back buffer, which the buffer swap
// copies on the drivers we run on (the front buffer of a window reads back black there).
QImage frameOf(QGLWidget &widget) {
  widget.repaint();
  return widget.grabFrameBuffer();
}

} // namespace

QImage WindowGrabber::grab(QWidget &window) {
  QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QPainter painter(&picture);
  for (QGLWidget *gl : window.findChildren<QGLWidget *>()) {
    const QRegion shown = gl->visibleRegion();
    if (!gl->isVisible() || shown.isEmpty())
      continue;
    const QImage frame = frameOf(*gl);
    if (frame.isNull())
      continue;
    const QPoint at = gl->mapTo(&window, QPoint(0, 0));
    painter.save();
    painter.setClipRegion(shown.translated(at));
    painter.drawImage(QRect(at, gl->size()), frame);
    painter.restore();
  }
  return picture;
}
