#ifndef DOVREL_OGL_GRAPH_GRAPHARRAYS_H
#define DOVREL_OGL_GRAPH_GRAPHARRAYS_H

#include "dovrel/core/BoundingBox.h"

#include <cstdint>
#include <vector>

namespace dov {

class GlGraphInputData;

// One node as the GPU draws it: a glyph facing the camera. Laid out for a vertex buffer.
struct NodeInstance {
  float x, y, z;
  float width, height;
  std::uint8_t fill[4];
  std::uint8_t border[4];
  // Pixels.
  float borderWidth;
  // A drawn glyph id (GlyphManager::drawnGlyph), as a float for the vertex attribute.
  float glyph;
};

// One end of a drawn segment. Laid out for a vertex buffer.
struct EdgeVertex {
  float x, y, z;
  std::uint8_t color[4];
};

// The segments of one edge: vertices [first, first + count) of the edge vertices, taken in pairs.
struct EdgeRange {
  unsigned edge;
  unsigned first;
  unsigned count;
};

// The graph in the form the renderer draws and picks it, computed from the input data without any
// GL context. Nodes are in drawing order: unselected ones by id, then selected ones by id, so that
// the selection lies on top; edges likewise.
class GraphArrays {
public:
  void buildNodes(const GlGraphInputData &input);
  void buildEdges(const GlGraphInputData &input);

  const std::vector<NodeInstance> &getNodes() const { return nodes; }
  // Node id of each entry of getNodes().
  const std::vector<unsigned> &getNodeIds() const { return nodeIds; }
  // Index in getNodes() of the first selected node.
  std::size_t getSelectedNodesBegin() const { return selectedNodesBegin; }

  const std::vector<EdgeVertex> &getEdgeVertices() const { return edgeVertices; }
  const std::vector<EdgeRange> &getEdgeRanges() const { return edgeRanges; }
  // Index in getEdgeVertices() of the first vertex of a selected edge.
  std::size_t getSelectedEdgeVerticesBegin() const { return selectedEdgeVerticesBegin; }

  // World box of the node glyphs (their width, height and depth about the centre) and the edge
  // lines; invalid for an empty graph.
  BoundingBox getBoundingBox() const;

private:
  std::vector<NodeInstance> nodes;
  std::vector<unsigned> nodeIds;
  std::size_t selectedNodesBegin = 0;
  BoundingBox nodeBox;

  std::vector<EdgeVertex> edgeVertices;
  std::vector<EdgeRange> edgeRanges;
  std::size_t selectedEdgeVerticesBegin = 0;
  BoundingBox edgeBox;
};

} // namespace dov

#endif
