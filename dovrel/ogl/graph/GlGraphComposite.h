#ifndef DOVREL_OGL_GRAPH_GLGRAPHCOMPOSITE_H
#define DOVREL_OGL_GRAPH_GLGRAPHCOMPOSITE_H

#include "dovrel/ogl/GlSimpleEntity.h"
#include "dovrel/ogl/graph/GlGraphInputData.h"

namespace dov {

class Graph;

// The entity that draws a graph: nodes as glyphs (GlyphManager) of their size, fill and border,
// edges as lines from source through bends to target, straight or curved (EdgeShape), selected
// elements highlighted over the others (GlGraphRenderingParameters). What it draws with is its
// input data; its vertex buffers are rebuilt only when that data changes, never because the camera
// moved (GlVertexArrayManager).
//
// Picking (through GlScene::selectGraphElements and GlMainWidget::pickNodesEdges, or directly with
// pickGraphElements): nodes exactly where their glyph is drawn, edges within a few pixels of their
// drawn line (GraphPicker).
class GlGraphComposite : public GlSimpleEntity {
public:
  explicit GlGraphComposite(Graph *graph);
  ~GlGraphComposite() override;

  // The graph drawn; null once it has been destroyed.
  Graph *getGraph() const { return inputData.getGraph(); }
  GlGraphInputData *getInputData() { return &inputData; }

  const GlGraphRenderingParameters &getRenderingParameters() const {
    return inputData.getRenderingParameters();
  }
  void setRenderingParameters(const GlGraphRenderingParameters &parameters) {
    inputData.setRenderingParameters(parameters);
  }

  void draw(float lod, Camera *camera) override;
  // Box of the node glyphs and edge lines (rebuilding the arrays first if they are stale).
  BoundingBox getBoundingBox() override;

  GlGraphComposite *asGraphComposite() override { return this; }
  // `rect` in viewport pixels of `camera` (ScreenRect); a 1 x 1 rectangle picks one pixel.
  void pickGraphElements(const Camera &camera, const ScreenRect &rect,
                         std::vector<SelectedEntity> *nodes,
                         std::vector<SelectedEntity> *edges) override;

private:
  GlGraphInputData inputData;
};

} // namespace dov

#endif
