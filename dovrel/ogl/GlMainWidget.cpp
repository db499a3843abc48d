/*
 * Joins a Qt GL widget to a scene: it paints the scene, turns widget positions into viewport
 * pixels for picking, and reports finished drawings. A request enters through `draw`, which
 * remembers whether the graph changed and asks Qt for a repaint. `paintGL` later sets the
 * viewport, draws the scene and calls `announceDrawn`, which sends the remembered flag and clears
 * it.
 */
#include "dovrel/ogl/GlMainWidget.h"

#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"
#include "dovrel/ogl/QtGlSceneZoomAndPanAnimator.h"

#include <QCoreApplication>
#include <QPointer>

namespace dov {

QGLFormat GlMainWidget::defaultFormat() {
  QGLFormat format;
  format.setDirectRendering(true);
  format.setDoubleBuffer(true);
  format.setAccum(false);
  // `GlComplexPolygon` counts even-odd parity in the stencil buffer; without one it can fill only
  // its first ring, holes included.
  format.setStencil(true);
  format.setOverlay(false);
  format.setDepth(true);
  format.setRgba(true);
  format.setAlpha(true);
  format.setStereo(false);
  return format;
}

QGLWidget *GlMainWidget::getFirstQGLWidget() {
  // Guarded: a widget made after the application's main loop has returned gets a new one.
  static QPointer<QGLWidget> first;
  if (!first) {
    first = new QGLWidget(defaultFormat());
    // Dies with the application, after every widget sharing its context.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, first,
                     &QObject::deleteLater);
  }
  return first;
}

GlMainWidget::GlMainWidget(QWidget *parent, View *view)
    : QGLWidget(defaultFormat(), parent, getFirstQGLWidget()), view(view) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAutoFillBackground(false);
  scene.setViewport(0, 0, width(), height());
}

GlMainWidget::~GlMainWidget() {
  // Entities may free GL objects in their destructors.
  makeCurrent();
  // Cleared here rather than left to the destruction of `scene`, so that the entities go while
  // this widget's context is known to be current.
  scene.clearLayersList();
}

void GlMainWidget::draw(bool graphChanged) {
  // Requests made before the next paint are merged: `draw(true)` followed by `draw(false)` still
  // reports a changed graph.
  pendingGraphChanged = pendingGraphChanged || graphChanged;
  if (isVisible())
    update();
  emit drawRequested();
}

void GlMainWidget::redraw() { draw(false); }

void GlMainWidget::centerScene(bool animate) {
  if (!animate) {
    scene.centerScene();
    draw(false);
    return;
  }
  const BoundingBox box = scene.getBoundingBox();
  GlLayer *graphLayer = scene.getGraphLayer();
  // Without a valid box or a graph layer the animation has no target, so the cameras jump instead;
  // the nested call takes the first branch and goes no deeper.
  if (!box.isValid() || !graphLayer) {
    centerScene(false);
    return;
  }
  QtGlSceneZoomAndPanAnimator animator(this, box, graphLayer->getName());
  animator.animateZoomAndPan();
}

void GlMainWidget::initializeGL() {}

void GlMainWidget::resizeGL(int w, int h) {
  const qreal ratio = devicePixelRatioF();
  scene.setViewport(0, 0, static_cast<int>(w * ratio), static_cast<int>(h * ratio));
}

void GlMainWidget::paintGL() {
  const qreal ratio = devicePixelRatioF();
  // Set again at each paint, because whatever draws the scene while the widget is hidden sizes the
  // same viewport. A 400 x 300 widget at ratio 1.5 gets 600 x 450.
  scene.setViewport(0, 0, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
  scene.draw();
  announceDrawn();
}

void GlMainWidget::announceDrawn() {
  const bool graphChanged = pendingGraphChanged;
  // Cleared before the signal goes out, so that a slot calling `draw(true)` marks the next drawing
  // and its request is not wiped.
  pendingGraphChanged = false;
  emit viewDrawn(this, graphChanged);
}

ScreenRect GlMainWidget::toViewport(int x, int y, int w, int h) const {
  // Shown, the widget's logical pixels map onto its viewport (larger on high-density screens).
  // Hidden, a graphics item draws the scene and sizes the viewport in item pixels, which are
  // the coordinates of the events it forwards.
  double sx = 1, sy = 1;
  if (isVisible() && width() > 0 && height() > 0) {
    const std::array<int, 4> &viewport = scene.getViewport();
    // For a widget 400 wide with a viewport 800 wide, `sx` is 2: a one-pixel pick at x = 10
    // becomes a rectangle from 20 to 22. Sizes below 1 are raised to 1 before scaling, so the
    // rectangle never collapses.
    sx = double(viewport[2]) / width();
    sy = double(viewport[3]) / height();
  }
  return ScreenRect(static_cast<float>(x * sx), static_cast<float>(y * sy),
                    static_cast<float>(std::max(w, 1) * sx),
                    static_cast<float>(std::max(h, 1) * sy));
}

bool GlMainWidget::pickNodesEdges(int x, int y, SelectedEntity &selectedEntity, GlLayer *layer,
                                  bool pickNodes, bool pickEdges) {
  std::vector<SelectedEntity> nodes, edges;
  scene.selectGraphElements(toViewport(x, y, 1, 1), pickNodes ? &nodes : nullptr,
                            pickEdges ? &edges : nullptr, layer);
  // A node wins over an edge when both are hit, and only the first of its list is reported. On a
  // miss `selectedEntity` keeps its old value.
  if (!nodes.empty()) {
    selectedEntity = nodes.front();
    return true;
  }
  if (!edges.empty()) {
    selectedEntity = edges.front();
    return true;
  }
  return false;
}

bool GlMainWidget::pickNodesEdges(int x, int y, int w, int h, std::vector<SelectedEntity> &nodes,
                                  std::vector<SelectedEntity> &edges, GlLayer *layer,
                                  bool pickNodes, bool pickEdges) {
  // A kind that is not wanted is passed as null, so its vector stays as the caller left it.
  return scene.selectGraphElements(toViewport(x, y, w, h), pickNodes ? &nodes : nullptr,
                                   pickEdges ? &edges : nullptr, layer);
}

bool GlMainWidget::pickGlEntities(int x, int y, std::vector<SelectedEntity> &entities,
                                  GlLayer *layer) {
  return pickGlEntities(x, y, 1, 1, entities, layer);
}

bool GlMainWidget::pickGlEntities(int x, int y, int w, int h,
                                  std::vector<SelectedEntity> &entities, GlLayer *layer) {
  return scene.selectEntities(toViewport(x, y, w, h), entities, layer);
}

QImage GlMainWidget::grabScene() {
  makeCurrent();
  // Draw into the back buffer and read it before any swap makes it undefined.
  const bool swap = autoBufferSwap();
  setAutoBufferSwap(false);
  updateGL();
  QImage image = grabFrameBuffer(true);
  // Restores the caller's setting, then does by hand the swap that was held back, so the window
  // shows the frame just grabbed.
  setAutoBufferSwap(swap);
  swapBuffers();
  return image;
}

} // namespace dov
