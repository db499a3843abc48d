/*
 * Draws flat shapes over the scene with immediate mode OpenGL. The constructor saves the GL state
 * and sets up a pixel projection, the drawing methods use it, and the destructor restores what was
 * saved. A painter should therefore live just as long as the overlay is drawn, with the same
 * context current throughout.
 */
#include "dovrel/gui/interactors/OverlayPainter.h"

#include "dovrel/gui/interactors/GraphInScene.h"
#include "dovrel/ogl/GlMainWidget.h"

namespace dov {

namespace {

void setColor(const Color &color) { glColor4ub(color.r, color.g, color.b, color.a); }

} // namespace

OverlayPainter::OverlayPainter(GlMainWidget *widget) {
  // Saves the flags, viewport, colour, line width and matrix mode, but not the matrices, which are
  // pushed separately below.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  const std::array<int, 4> &viewport = widget->getScene()->getViewport();
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Event pixels across the viewport.
  const QPointF scale = GraphInScene::viewportScale(widget);
  // Bottom and top are swapped so that y grows downwards. A 1600 by 1200 viewport with a scale of
  // 2 spans 800 by 600 event pixels.
  glOrtho(0, viewport[2] / scale.x(), viewport[3] / scale.y(), 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Without this, scene depth values could hide the overlay.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

OverlayPainter::~OverlayPainter() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  // Popped last, as it also restores the matrix mode that the lines above change.
  glPopAttrib();
}

void OverlayPainter::fillRect(const QRectF &rect, const Color &color) {
  setColor(color);
  glBegin(GL_QUADS);
  glVertex2d(rect.left(), rect.top());
  glVertex2d(rect.right(), rect.top());
  glVertex2d(rect.right(), rect.bottom());
  glVertex2d(rect.left(), rect.bottom());
  glEnd();
}

void OverlayPainter::strokeRect(const QRectF &rect, const Color &color, float width) {
  setColor(color);
  // GL does not accept a width change between glBegin and glEnd.
  glLineWidth(width);
  glBegin(GL_LINE_LOOP);
  glVertex2d(rect.left(), rect.top());
  glVertex2d(rect.right(), rect.top());
  glVertex2d(rect.right(), rect.bottom());
  glVertex2d(rect.left(), rect.bottom());
  glEnd();
}

void OverlayPainter::polyline(const std::vector<QPointF> &points, const Color &color, float width) {
  setColor(color);
  glLineWidth(width);
  glBegin(GL_LINE_STRIP);
  for (const QPointF &point : points)
    glVertex2d(point.x(), point.y());
  glEnd();
}

void OverlayPainter::handle(const QPointF &center, float side, const Color &fill) {
  const QRectF square(center.x() - side / 2, center.y() - side / 2, side, side);
  // The fill goes first so that it does not cover the outline. A centre of (10, 20) and a side of
  // 8 put the top left corner at (6, 16).
  fillRect(square, fill);
  strokeRect(square, Color(40, 40, 40));
}

} // namespace dov
