/*
 * Draws, bounds and picks a graph from one set of vertex arrays, reached through the input data's
 * array manager. Picking therefore works on the same geometry that drawing uses.
 */
#include "dovrel/ogl/graph/GlGraphComposite.h"

#include "dovrel/ogl/graph/GlVertexArrayManager.h"
#include "dovrel/ogl/graph/GraphPicker.h"

namespace dov {

GlGraphComposite::GlGraphComposite(Graph *graph) : inputData(graph) {}

GlGraphComposite::~GlGraphComposite() = default;

void GlGraphComposite::draw(float, Camera *camera) {
  if (camera && getGraph())
    inputData.getGlVertexArrayManager()->draw(*camera);
}

BoundingBox GlGraphComposite::getBoundingBox() {
  return inputData.getGlVertexArrayManager()->getArrays().getBoundingBox();
}

void GlGraphComposite::pickGraphElements(const Camera &camera, const ScreenRect &rect,
                                         std::vector<SelectedEntity> *nodes,
                                         std::vector<SelectedEntity> *edges) {
  if (!getGraph() || !isVisible())
    return;
  // The picker is built for this one query, and receives this entity along with the graph.
  const GraphPicker picker(inputData.getGlVertexArrayManager()->getArrays(), camera, getGraph(),
                           this);
  const GlGraphRenderingParameters &parameters = getRenderingParameters();
  // A null list means that kind was not asked for, and elements whose display is off cannot be
  // picked.
  if (nodes && parameters.isDisplayNodes())
    picker.pickNodes(rect, *nodes);
  if (edges && parameters.isDisplayEdges())
    picker.pickEdges(rect, parameters, *edges);
}

} // namespace dov
