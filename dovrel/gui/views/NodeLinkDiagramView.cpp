/*
 * Shows a graph in a GL scene and keeps the scene, its camera and the redraw triggers in step with
 * it. setupUi has to come first; until then `view` is null, and setState, centerView and snapshot
 * return early. setState is the centre: it rebuilds the scene for a new graph, centres it,
 * restores saved cameras, renews the triggers and draws, and graphChanged simply calls it with an
 * empty record. A copy of the centred camera tells later resizes whether the user has moved it.
 */
#include "dovrel/gui/views/NodeLinkDiagramView.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/Interactor.h"
#include "dovrel/gui/panels/SceneConfigWidget.h"
#include "dovrel/gui/panels/SceneLayersConfigWidget.h"
#include "dovrel/gui/views/InitialNodeLayout.h"
#include "dovrel/gui/views/NodeLinkDiagramGraphicsView.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"

#include <QAction>
#include <QGLFramebufferObject>
#include <QMenu>

namespace dov {

namespace {

// Removes every layer of the scene.
void clearScene(GlScene *scene) {
  // Entities free their GL objects in the shared context.
  GlMainWidget::getFirstQGLWidget()->makeCurrent();
  scene->clearLayersList();
}

// Room left around the graph by centerView, as a share of its larger side.
constexpr float kCenterMargin = 0.04f;

} // namespace

const char *const NodeLinkDiagramView::viewName = "Graph Drawing";

NodeLinkDiagramView::NodeLinkDiagramView(const PluginContext *) {}

NodeLinkDiagramView::~NodeLinkDiagramView() {
  delete sceneConfigWidget;
  delete sceneLayersConfigWidget;
  // The host may have deleted the graphics view with its window already.
  delete view.data();
}

void NodeLinkDiagramView::setupUi() {
  view = new NodeLinkDiagramGraphicsView(this);
  connect(view, &NodeLinkDiagramGraphicsView::resized, this, &NodeLinkDiagramView::viewResized);
  GlScene *scene = getGlMainWidget()->getScene();
  scene->setBackgroundColor(Color(255, 255, 255, 255));
  scene->setClearBufferAtDraw(true);
  sceneConfigWidget = new SceneConfigWidget;
  sceneConfigWidget->setGlMainWidget(getGlMainWidget());
  sceneLayersConfigWidget = new SceneLayersConfigWidget;
  sceneLayersConfigWidget->setGlMainWidget(getGlMainWidget());
  centerViewAction = new QAction(tr("Center view"), this);
  connect(centerViewAction, &QAction::triggered, this, &NodeLinkDiagramView::centerView);
}

QGraphicsView *NodeLinkDiagramView::graphicsView() const { return view; }

GlMainWidget *NodeLinkDiagramView::getGlMainWidget() const {
  return view ? view->getGlMainWidget() : nullptr;
}

QList<QWidget *> NodeLinkDiagramView::configurationWidgets() const {
  if (!sceneConfigWidget)
    return {};
  return {sceneConfigWidget, sceneLayersConfigWidget};
}

QGraphicsItem *NodeLinkDiagramView::centralItem() const {
  return view ? view->getGlMainWidgetItem() : nullptr;
}

DataSet NodeLinkDiagramView::state() const {
  DataSet state;
  if (view)
    state.set("cameras", getGlMainWidget()->getScene()->getXMLOnlyForCameras());
  return state;
}

void NodeLinkDiagramView::setState(const DataSet &state) {
  if (!view)
    return;
  GlScene *scene = getGlMainWidget()->getScene();
  // The scene is rebuilt only for another graph, or when its graph entity is gone. Setting a state
  // again on the same graph therefore keeps the camera unless the record brings one.
  if (graph() != drawnGraph || (graph() && !scene->getGlGraphComposite())) {
    buildScene();
    centerView();
    autoCentredCamera = scene->getGraphCamera();
  }
  std::string cameras;
  if (graph() && state.get("cameras", cameras)) {
    scene->setWithXML(cameras, graph());
    // Saved cameras count as the user's choice: later resizes must not centre over them.
    autoCentredCamera.reset();
  }
  // The widget is the same, but its scene may have been rebuilt, so both panels read it again.
  sceneConfigWidget->setGlMainWidget(getGlMainWidget());
  sceneLayersConfigWidget->setGlMainWidget(getGlMainWidget());
  registerTriggers();
  draw(nullptr);
}

void NodeLinkDiagramView::buildScene() {
  GlScene *scene = getGlMainWidget()->getScene();
  clearScene(scene);
  drawnGraph = graph();
  if (!drawnGraph)
    return;
  // Before the renderer takes (and so creates) the properties it draws with.
  InitialNodeLayout::applyIfMissing(drawnGraph);
  GlLayer *layer = scene->createLayer("Main");
  layer->setCamera(new Camera(scene, false));
  layer->addGlEntity(new GlGraphComposite(drawnGraph), "Graph");
}

// Needs the scene built first, since the properties to watch come from the graph entity's input
// data. Clearing before adding keeps the triggers of an earlier graph from staying on.
void NodeLinkDiagramView::registerTriggers() {
  clearRedrawTriggers();
  GlGraphComposite *composite = getGlMainWidget()->getScene()->getGlGraphComposite();
  if (!graph() || !composite)
    return;
  addRedrawTrigger(composite->getGraph());
  for (PropertyInterface *property : composite->getInputData()->properties())
    addRedrawTrigger(property);
}

void NodeLinkDiagramView::draw(PluginProgress *) {
  if (view)
    getGlMainWidget()->draw(true);
}

void NodeLinkDiagramView::centerView() {
  if (!view)
    return;
  GlMainWidget *widget = getGlMainWidget();
  GlScene *scene = widget->getScene();
  BoundingBox box = scene->getBoundingBox();
  GlLayer *layer = scene->getGraphLayer();
  if (!box.isValid() || !layer) {
    widget->centerScene(false);
    return;
  }
  // The graph fills the view along its limiting side, with a small margin all round.
  const float side = std::max(box.width(), box.height());
  // A box of 100 by 50 gets a margin of 4 on each side and becomes 108 by 58. A single point has
  // side 0 and gets a margin of 1, so the box does not end up with zero width.
  const float margin = side > 0 ? side * kCenterMargin : 1;
  box.expand(box.min() - Coord(margin, margin, 0));
  box.expand(box.max() + Coord(margin, margin, 0));
  GlSceneZoomAndPan(scene, box, layer->getName(), 1).zoomAndPanAnimationStep(1);
  widget->draw(false);
}

void NodeLinkDiagramView::viewResized() {
  if (!autoCentredCamera || !view)
    return;
  Camera &camera = getGlMainWidget()->getScene()->getGraphCamera();
  // Camera comparison leaves the viewport out, so a resize alone does not look like a move. A
  // difference in position, zoom or scene radius ends the automatic centring until setState builds
  // a scene again.
  if (camera != *autoCentredCamera) {
    autoCentredCamera.reset();
    return;
  }
  centerView();
  autoCentredCamera = camera;
}

void NodeLinkDiagramView::currentInteractorChanged(Interactor *interactor) {
  if (interactor && view)
    interactor->install(getGlMainWidget());
}

void NodeLinkDiagramView::graphChanged(Graph *) { setState(DataSet()); }

void NodeLinkDiagramView::graphDeleted(Graph *) {
  if (!view)
    return;
  clearScene(getGlMainWidget()->getScene());
  // A later graph could be allocated at the same address; with the pointer cleared, setState still
  // sees it as new.
  drawnGraph = nullptr;
  clearRedrawTriggers();
  draw(nullptr);
}

void NodeLinkDiagramView::fillContextMenu(QMenu *menu, const QPointF &) {
  if (centerViewAction)
    menu->addAction(centerViewAction);
}

QPixmap NodeLinkDiagramView::snapshot(const QSize &size) const {
  if (!view)
    return QPixmap();
  const QSize target = size.isValid() ? size : view->viewport()->size();
  GlMainWidget *widget = getGlMainWidget();
  GlScene *scene = widget->getScene();
  GlMainWidget::getFirstQGLWidget()->makeCurrent();
  QGLFramebufferObject buffer(target, QGLFramebufferObject::CombinedDepthStencil);
  if (!buffer.isValid())
    return QPixmap();
  // The camera computes its projection from the scene's viewport, so the viewport is switched to
  // the target size for the drawing and put back afterwards. With a 2D camera, a target whose
  // shorter side is twice as long shows the graph twice as large in pixels.
  const std::array<int, 4> viewport = scene->getViewport();
  buffer.bind();
  scene->setViewport(0, 0, target.width(), target.height());
  scene->draw();
  buffer.release();
  scene->setViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  // The buffer holds colours blended over the background, not premultiplied ones, beside the
  // blended alpha: read as premultiplied, translucent edges would turn white.
  QImage image = buffer.toImage();
  image.reinterpretAsFormat(QImage::Format_ARGB32);
  // Over an opaque background the picture is opaque too, so the alpha left by blending is dropped.
  if (scene->getBackgroundColor().a == 255)
    image = image.convertToFormat(QImage::Format_RGB32);
  return QPixmap::fromImage(image);
}

DOV_PLUGIN(NodeLinkDiagramView);

} // namespace dov
