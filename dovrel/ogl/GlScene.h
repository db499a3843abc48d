#ifndef DOVREL_OGL_GLSCENE_H
#define DOVREL_OGL_GLSCENE_H

#include "dovrel/core/BoundingBox.h"
#include "dovrel/core/Color.h"
#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/ScreenRect.h"
#include "dovrel/ogl/SelectedEntity.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dov {

class Graph;
class GlGraphComposite;
class GlLayer;
class GlLODCalculator;
class GlSimpleEntity;

// Layers drawn in the order they were added, each through its own camera. The scene owns its
// layers and its level-of-detail calculator.
//
// Within one layer the simple entities are drawn first, in insertion order, then the graph
// entities, so that a graph always lies over the map or globe of its layer.
class GlScene {
public:
  using LayerList = std::vector<std::pair<std::string, GlLayer *>>;

  // Without a calculator the scene uses a GlCPULODCalculator.
  explicit GlScene(GlLODCalculator *calculator = nullptr);
  GlScene(const GlScene &) = delete;
  GlScene &operator=(const GlScene &) = delete;
  ~GlScene();

  // Layers. A name is unique: adding a layer under a taken name replaces (and deletes) the old one.
  GlLayer *createLayer(const std::string &name);
  void addExistingLayer(GlLayer *layer);
  // The layer of that name, or null.
  GlLayer *getLayer(const std::string &name) const;
  const LayerList &getLayersList() const { return layers; }
  // Removes the layer without deleting it.
  void removeLayer(GlLayer *layer);
  // Removes and deletes every layer.
  void clearLayersList();

  // The first graph entity found in the layers' top-level entities (layer order, then name
  // order), or null.
  GlGraphComposite *getGlGraphComposite() const;
  // The layer holding that graph entity, or null.
  GlLayer *getGraphLayer() const;
  // The camera of the graph layer; without one, the camera of the first layer; without any
  // layer, a camera of the scene's own.
  Camera &getGraphCamera();

  // Viewport in GL window pixels, (x, y) of its bottom-left corner.
  void setViewport(int x, int y, int width, int height);
  const std::array<int, 4> &getViewport() const { return viewport; }

  // Takes ownership; a null calculator is ignored.
  void setCalculator(GlLODCalculator *calculator);
  GlLODCalculator *getCalculator() const { return calculator.get(); }
  void setBackgroundColor(const Color &color) { backgroundColor = color; }
  const Color &getBackgroundColor() const { return backgroundColor; }
  // When false the scene leaves the colour buffer alone (what is under it stays visible) but still
  // clears depth and stencil.
  void setClearBufferAtDraw(bool clear) { clearBufferAtDraw = clear; }
  bool getClearBufferAtDraw() const { return clearBufferAtDraw; }

  // Draws every visible layer into the current GL context.
  void draw();

  // Bounding box of the visible entities of the visible layers (working layers excluded).
  BoundingBox getBoundingBox() const;
  // Fits every non-working layer's camera to the scene's bounding box: centre on the box, zoom 0.5,
  // scene radius the box's half diagonal, eye distance so that a 3D camera sees the whole box.
  void centerScene();
  // Zooms every non-working layer's camera by 1.1^step about the screen point (x, y), which stays
  // over the same world point on the centre plane.
  void zoomXY(int step, int x, int y);
  // Multiplies every non-working layer's zoom factor by 1.1^step.
  void zoom(int step);
  void zoomFactor(float factor);
  // Moves every non-working layer's camera by (x, y, z) screen pixels (y down, z towards the eye).
  void translateCamera(int x, int y, int z);
  // Turns every non-working layer's camera about its centre by the given angles (radians) around
  // the view's x, y and z axes.
  void rotateScene(float x, float y, float z);

  // The cameras of every layer as text (GlSceneCameraText), and their restoration. Unreadable or
  // inconsistent parts of the text are skipped; layers that do not exist are ignored.
  std::string getXMLOnlyForCameras() const;
  void setWithXML(const std::string &text, Graph *graph);

  // Picking, in screen pixels of the viewport (Camera). `layer` null means every visible layer.
  // Simple entities: visible leaves (composites are opened; graph entities left out) covering a
  // point of the rectangle, in layer then drawing order. Graph elements: delegated to the graph
  // entities (GlSimpleEntity::pickGraphElements). Each returns whether it found something.
  bool selectEntities(const ScreenRect &rect, std::vector<SelectedEntity> &entities,
                      GlLayer *layer = nullptr);
  bool selectGraphElements(const ScreenRect &rect, std::vector<SelectedEntity> *nodes,
                           std::vector<SelectedEntity> *edges, GlLayer *layer = nullptr);

private:
  void drawLayer(GlLayer &layer);
  std::vector<GlLayer *> cameraLayers() const;

  LayerList layers;
  std::array<int, 4> viewport{0, 0, 1, 1};
  std::unique_ptr<GlLODCalculator> calculator;
  Color backgroundColor{255, 255, 255, 255};
  bool clearBufferAtDraw = true;
  Camera fallbackCamera;
};

} // namespace dov

#endif
