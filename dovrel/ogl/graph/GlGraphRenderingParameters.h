#ifndef DOVREL_OGL_GRAPH_GLGRAPHRENDERINGPARAMETERS_H
#define DOVREL_OGL_GRAPH_GLGRAPHRENDERINGPARAMETERS_H

#include "dovrel/core/Color.h"

namespace dov {

// What the graph renderer draws and how: a value, set as a whole on the composite
// (GlGraphComposite::setRenderingParameters).
class GlGraphRenderingParameters {
public:
  bool isDisplayNodes() const { return displayNodes; }
  void setDisplayNodes(bool display) { displayNodes = display; }
  bool isDisplayEdges() const { return displayEdges; }
  void setDisplayEdges(bool display) { displayEdges = display; }

  // When true an edge's colour runs from its source node's colour to its target node's colour;
  // otherwise it is the edge's own colour.
  bool isEdgeColorInterpolate() const { return edgeColorInterpolate; }
  void setEdgeColorInterpolate(bool interpolate) { edgeColorInterpolate = interpolate; }

  // Fill of selected nodes and colour of selected edges; selected elements are drawn over the
  // others.
  const Color &getSelectionColor() const { return selectionColor; }
  void setSelectionColor(const Color &color) { selectionColor = color; }

  // Widths in pixels of edges and of selected edges.
  float getEdgeWidth() const { return edgeWidth; }
  void setEdgeWidth(float width) { edgeWidth = width; }
  float getSelectedEdgeWidth() const { return selectedEdgeWidth; }
  void setSelectedEdgeWidth(float width) { selectedEdgeWidth = width; }

  // When positive, the plane repeats every `period` world units along x (its copies drawn side
  // by side, GlLayer::setCopyOffsets): each edge takes the short way, every point of its line
  // after the source moved by whole periods along x to within half a period of the point before
  // it. Its target end may then lie on a copy of the target node. 0 (the default) draws edges as
  // laid out.
  float getEdgePeriodX() const { return edgePeriodX; }
  void setEdgePeriodX(float period) { edgePeriodX = period; }

  bool operator==(const GlGraphRenderingParameters &o) const {
    return displayNodes == o.displayNodes && displayEdges == o.displayEdges &&
           edgeColorInterpolate == o.edgeColorInterpolate && selectionColor == o.selectionColor &&
           edgeWidth == o.edgeWidth && selectedEdgeWidth == o.selectedEdgeWidth &&
           edgePeriodX == o.edgePeriodX;
  }
  bool operator!=(const GlGraphRenderingParameters &o) const { return !(*this == o); }

private:
  bool displayNodes = true;
  bool displayEdges = true;
  bool edgeColorInterpolate = false;
  Color selectionColor{255, 102, 0};
  float edgeWidth = 1;
  float selectedEdgeWidth = 3;
  float edgePeriodX = 0;
};

} // namespace dov

#endif
