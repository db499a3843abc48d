/*
 * Keeps an ordered list of owned layers, draws them, moves their cameras together and finds what
 * lies under a screen rectangle. Drawing clears the viewport's rectangle once, then visits each
 * visible layer through each of its copy cameras, letting the calculator choose the entities and
 * their detail. Camera operations go through cameraLayers, which leaves out working layers but
 * keeps hidden ones, so that a layer shown later is still in step. Picking walks the same layers
 * and copy cameras, appends to the caller's vectors and then drops repeats. The viewport should be
 * set before drawing or picking.
 */
#include "dovrel/ogl/GlScene.h"

#include "dovrel/ogl/GlCPULODCalculator.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlSceneCameraText.h"
#include "dovrel/ogl/GlSimpleEntity.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtGui/qopengl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace dov {

// fallbackCamera is declared last in the class, so the layers, viewport and calculator are already
// built when it receives this.
GlScene::GlScene(GlLODCalculator *calculator)
    : calculator(calculator ? calculator : new GlCPULODCalculator()), fallbackCamera(this) {}

GlScene::~GlScene() { clearLayersList(); }

GlLayer *GlScene::createLayer(const std::string &name) {
  GlLayer *layer = new GlLayer(name);
  addExistingLayer(layer);
  return layer;
}

// A replacement takes the old layer's place in the list and so its drawing position; a new name
// goes to the end and is drawn last. Adding the same layer again under its name changes nothing.
// Pointers to a replaced layer dangle afterwards.
void GlScene::addExistingLayer(GlLayer *layer) {
  if (!layer)
    return;
  for (auto &entry : layers)
    if (entry.first == layer->getName()) {
      if (entry.second != layer) {
        delete entry.second;
        entry.second = layer;
        layer->setScene(this);
      }
      return;
    }
  layers.emplace_back(layer->getName(), layer);
  layer->setScene(this);
}

GlLayer *GlScene::getLayer(const std::string &name) const {
  for (const auto &entry : layers)
    if (entry.first == name)
      return entry.second;
  return nullptr;
}

// The caller owns the layer from here on. A layer that is not in the list, or null, leaves the
// list as it was.
void GlScene::removeLayer(GlLayer *layer) {
  layers.erase(std::remove_if(layers.begin(), layers.end(),
                              [layer](const auto &entry) { return entry.second == layer; }),
               layers.end());
}

void GlScene::clearLayersList() {
  LayerList old;
  // The list is emptied before the layers are deleted, so that code reached from a layer's
  // destructor finds no half-deleted entries in the scene.
  old.swap(layers);
  for (auto &entry : old)
    delete entry.second;
}

GlGraphComposite *GlScene::getGlGraphComposite() const {
  for (const auto &entry : layers)
    for (const auto &named : entry.second->getComposite()->getGlEntities())
      if (GlGraphComposite *graph = named.second->asGraphComposite())
        return graph;
  return nullptr;
}

GlLayer *GlScene::getGraphLayer() const {
  for (const auto &entry : layers)
    for (const auto &named : entry.second->getComposite()->getGlEntities())
      if (named.second->asGraphComposite())
        return entry.second;
  return nullptr;
}

// The reference belongs to a layer where there is one, so it must not be kept beyond that layer's
// removal or replacement.
Camera &GlScene::getGraphCamera() {
  if (GlLayer *layer = getGraphLayer())
    return layer->getCamera();
  if (!layers.empty())
    return layers.front().second->getCamera();
  return fallbackCamera;
}

// Width and height are kept at 1 or more, since they serve as divisors elsewhere: a size of (0,
// 50) is stored as (1, 50). The corner is stored as given and may be negative.
void GlScene::setViewport(int x, int y, int width, int height) {
  viewport = {x, y, std::max(width, 1), std::max(height, 1)};
}

void GlScene::setCalculator(GlLODCalculator *newCalculator) {
  if (newCalculator)
    calculator.reset(newCalculator);
}

void GlScene::draw() {
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  // Clear only our rectangle: the widget may show other things around it.
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport and is limited only by the scissor rectangle.
  glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
  GLbitfield mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (clearBufferAtDraw) {
    glClearColor(backgroundColor.getRGL(), backgroundColor.getGGL(), backgroundColor.getBGL(),
                 backgroundColor.getAGL());
    mask |= GL_COLOR_BUFFER_BIT;
  }
  glClearDepth(1);
  glClearStencil(0);
  // glClear obeys the write masks, so a mask left closed by earlier drawing would keep old depth
  // or stencil values in place.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_DEPTH_TEST);
  // At equal depth the later drawing wins, which lets flat entities in one plane cover each other
  // in drawing order. The depth buffer is cleared once for all layers, not between them.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  // Alpha accumulates as coverage, so that what is read back stays valid premultiplied colour:
  // translucent drawing over an opaque background leaves the background opaque.
  if (QOpenGLContext *context = QOpenGLContext::currentContext())
    context->functions()->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                              GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  for (auto &entry : layers)
    if (entry.second->isVisible())
      drawLayer(*entry.second);
  glDisable(GL_DEPTH_TEST);
}

void GlScene::drawLayer(GlLayer &layer) {
  if (!layer.getCamera().getScene())
    layer.getCamera().setScene(this);
  for (Camera &camera : layer.getCopyCameras()) {
    camera.initGl();
    const std::vector<GlLODCalculator::Entry> entries =
        calculator->compute(camera, layer.getComposite()->getSortedEntities());
    // Two passes over one list put the graphs after the other entities while keeping the
    // calculator's order within each group.
    for (const auto &entry : entries)
      if (!entry.entity->asGraphComposite())
        entry.entity->draw(entry.lod, &camera);
    for (const auto &entry : entries)
      if (entry.entity->asGraphComposite()) {
        // A renderer may leave its own matrices behind; each graph starts from the camera's.
        camera.initGl();
        entry.entity->draw(entry.lod, &camera);
      }
  }
}

// Hidden layers are included; getBoundingBox tests visibility itself.
std::vector<GlLayer *> GlScene::cameraLayers() const {
  std::vector<GlLayer *> result;
  for (const auto &entry : layers)
    if (!entry.second->isAWorkingLayer())
      result.push_back(entry.second);
  return result;
}

BoundingBox GlScene::getBoundingBox() const {
  BoundingBox box;
  for (GlLayer *layer : cameraLayers())
    if (layer->isVisible()) {
      const BoundingBox layerBox = layer->getComposite()->getBoundingBox();
      // An empty layer has no valid box and must not stretch the result. With nothing to show, the
      // returned box is itself invalid, which callers have to test.
      if (layerBox.isValid())
        box.expand(layerBox);
    }
  return box;
}

// For a box from (0, 0, 0) to (6, 8, 0) the diagonal is 10 and the radius 5, so the eyes go 10
// away in 2D and about 11.18 in 3D. An invalid box is replaced by a cube around the origin.
void GlScene::centerScene() {
  BoundingBox box = getBoundingBox();
  if (!box.isValid())
    box = BoundingBox(Coord(-1, -1, -1), Coord(1, 1, 1));
  double radius = box.min().dist(box.max()) / 2;
  // A box shrunk to a point would put the eyes on the centre. The negated test also catches a
  // radius that is not a number.
  if (!(radius > 1e-6))
    radius = 1;
  const Coord center = box.center();
  for (GlLayer *layer : cameraLayers()) {
    Camera &camera = layer->getCamera();
    Coord right, screenUp, forward;
    // The frame is read before the camera is moved, because the view direction has to survive the
    // fit.
    camera.getFrame(right, screenUp, forward);
    // A 3D camera with zoom 0.5 sees the sphere of that radius whole from sqrt(5) radii away.
    const double distance = camera.is3D() ? std::sqrt(5.0) * radius : 2 * radius;
    camera.setCenter(center);
    camera.setEyes(center - forward * static_cast<float>(distance));
    camera.setUp(screenUp);
    camera.setZoomFactor(0.5);
    camera.setSceneRadius(radius, box);
  }
}

void GlScene::zoomXY(int step, int x, int y) {
  const double factor = std::pow(1.1, step);
  for (GlLayer *layer : cameraLayers()) {
    Camera &camera = layer->getCamera();
    // The anchor must be taken before the zoom changes. If it is at x = 10 and the same pixel
    // shows x = 9 after zooming in, the camera slides by +1. Shifting centre and eyes alike keeps
    // direction and distance.
    const Coord anchor = camera.screenTo3DWorld(Coord(x, y, 0));
    camera.setZoomFactor(camera.getZoomFactor() * factor);
    // Slide the camera so that the anchor comes back under (x, y).
    const Coord moved = camera.screenTo3DWorld(Coord(x, y, 0));
    const Coord shift = anchor - moved;
    camera.setCenter(camera.getCenter() + shift);
    camera.setEyes(camera.getEyes() + shift);
  }
}

// Steps multiply up: 2 gives a factor of 1.21, -1 about 0.91, and 0 leaves the zoom alone.
void GlScene::zoom(int step) { zoomFactor(static_cast<float>(std::pow(1.1, step))); }

void GlScene::zoomFactor(float factor) {
  for (GlLayer *layer : cameraLayers()) {
    Camera &camera = layer->getCamera();
    camera.setZoomFactor(camera.getZoomFactor() * factor);
  }
}

void GlScene::translateCamera(int x, int y, int z) {
  for (GlLayer *layer : cameraLayers()) {
    Camera &camera = layer->getCamera();
    // The difference of two unprojected points turns pixels into a world vector at the current
    // zoom. As the camera itself moves along it, the picture slides the opposite way.
    const Coord origin = camera.screenTo3DWorld(Coord(0, 0, 0));
    const Coord target = camera.screenTo3DWorld(Coord(x, y, z));
    const Coord shift = target - origin;
    camera.setCenter(camera.getCenter() + shift);
    camera.setEyes(camera.getEyes() + shift);
  }
}

// Rotations do not commute, so the order x, y, z is part of the result when more than one angle is
// given.
void GlScene::rotateScene(float x, float y, float z) {
  for (GlLayer *layer : cameraLayers()) {
    Camera &camera = layer->getCamera();
    camera.rotate(x, 1, 0, 0);
    camera.rotate(y, 0, 1, 0);
    camera.rotate(z, 0, 0, 1);
  }
}

std::string GlScene::getXMLOnlyForCameras() const { return GlSceneCameraText::write(*this); }

// The count of cameras applied is dropped, so the caller does not learn whether the text was used.
void GlScene::setWithXML(const std::string &text, Graph *) { GlSceneCameraText::read(text, *this); }

namespace {

// An invisible composite hides its whole subtree from picking. The graph test comes before the
// cast, so a graph entity is never opened as a composite.
void collectPicked(GlSimpleEntity *entity, const Camera &camera, const ScreenRect &rect,
                   std::vector<SelectedEntity> &out) {
  if (!entity->isVisible() || entity->asGraphComposite())
    return;
  if (auto *composite = dynamic_cast<GlComposite *>(entity)) {
    for (GlSimpleEntity *child : composite->getSortedEntities())
      collectPicked(child, camera, rect, out);
    return;
  }
  if (entity->pickedBy(camera, rect))
    out.emplace_back(entity);
}

// Stops at each graph it finds and does not look inside it; selectGraphElements then asks that
// graph for its nodes and edges.
void collectGraphs(GlSimpleEntity *entity, std::vector<GlSimpleEntity *> &out) {
  if (!entity->isVisible())
    return;
  if (entity->asGraphComposite()) {
    out.push_back(entity);
    return;
  }
  if (auto *composite = dynamic_cast<GlComposite *>(entity))
    for (GlSimpleEntity *child : composite->getSortedEntities())
      collectGraphs(child, out);
}

// Picking every copy of a layer finds an element once per copy under the rectangle: the results
// from index `from` on keep only the first of each.
void keepFirstOfEach(std::vector<SelectedEntity> &picked, std::size_t from) {
  // An id alone may repeat between graphs or kinds of element, so the key joins type, entity,
  // graph and id. The set is captured by reference because remove_if may copy its predicate. The
  // list A, B, A becomes A, B; entries before `from` are not compared, so one of them may appear
  // again after it.
  std::set<std::tuple<int, const GlSimpleEntity *, const Graph *, unsigned>> seen;
  const auto firstEnd = std::remove_if(
      picked.begin() + static_cast<std::ptrdiff_t>(from), picked.end(),
      [&seen](const SelectedEntity &entity) {
        return !seen.emplace(entity.getEntityType(), entity.getSimpleEntity(), entity.getGraph(),
                             entity.getComplexEntityId())
                    .second;
      });
  picked.erase(firstEnd, picked.end());
}

} // namespace

bool GlScene::selectEntities(const ScreenRect &rect, std::vector<SelectedEntity> &entities,
                             GlLayer *only) {
  const std::size_t before = entities.size();
  for (auto &entry : layers) {
    GlLayer *layer = entry.second;
    // A layer named by the caller is searched even when it is hidden; visibility counts only when
    // all layers are searched.
    if ((only && layer != only) || (!only && !layer->isVisible()))
      continue;
    for (const Camera &camera : layer->getCopyCameras())
      for (GlSimpleEntity *entity : layer->getComposite()->getSortedEntities())
        collectPicked(entity, camera, rect, entities);
  }
  keepFirstOfEach(entities, before);
  return entities.size() > before;
}

bool GlScene::selectGraphElements(const ScreenRect &rect, std::vector<SelectedEntity> *nodes,
                                  std::vector<SelectedEntity> *edges, GlLayer *only) {
  // Either vector may be null when the caller does not want that kind; it then counts as empty and
  // is passed on as null.
  const std::size_t nodesBefore = nodes ? nodes->size() : 0;
  const std::size_t edgesBefore = edges ? edges->size() : 0;
  for (auto &entry : layers) {
    GlLayer *layer = entry.second;
    if ((only && layer != only) || (!only && !layer->isVisible()))
      continue;
    // The graphs are gathered once per layer and reused for each copy camera.
    std::vector<GlSimpleEntity *> graphs;
    for (GlSimpleEntity *entity : layer->getComposite()->getSortedEntities())
      collectGraphs(entity, graphs);
    for (const Camera &camera : layer->getCopyCameras())
      for (GlSimpleEntity *graph : graphs)
        graph->pickGraphElements(camera, rect, nodes, edges);
  }
  if (nodes)
    keepFirstOfEach(*nodes, nodesBefore);
  if (edges)
    keepFirstOfEach(*edges, edgesBefore);
  return (nodes && nodes->size() > nodesBefore) || (edges && edges->size() > edgesBefore);
}

} // namespace dov
