#ifndef DOVREL_OGL_GRAPH_GRAPHPICKER_H
#define DOVREL_OGL_GRAPH_GRAPHPICKER_H

#include "dovrel/ogl/ScreenRect.h"
#include "dovrel/ogl/SelectedEntity.h"

#include <vector>

namespace dov {

class Camera;
class GraphArrays;
class Graph;
class GlGraphRenderingParameters;
class GlSimpleEntity;

// Finds the nodes and edges drawn under a rectangle of viewport pixels, from the same arrays and
// with the same projection as the renderer draws them.
//
// Nodes: a node is under the rectangle when its glyph (its outline, GlyphGeometry, on the quad the
// shaders draw, at least one pixel wide) covers a point of it; a one-pixel rectangle is tested at
// the pixel's centre, where the rasteriser samples. Found nodes come nearest the eye first and,
// at equal depth, the one drawn last (the one seen on top) first.
// Edges: an edge is under the rectangle when one of its drawn segments passes within
// `kEdgeTolerance` pixels (or half its drawn width, if more) of it; found edges come closest
// first, then drawn last first.
class GraphPicker {
public:
  static constexpr float kEdgeTolerance = 3;

  GraphPicker(const GraphArrays &arrays, const Camera &camera, Graph *graph,
              GlSimpleEntity *drawnBy);

  void pickNodes(const ScreenRect &rect, std::vector<SelectedEntity> &found) const;
  void pickEdges(const ScreenRect &rect, const GlGraphRenderingParameters &parameters,
                 std::vector<SelectedEntity> &found) const;

private:
  const GraphArrays &arrays;
  const Camera &camera;
  Graph *graph;
  GlSimpleEntity *drawnBy;
};

} // namespace dov

#endif
