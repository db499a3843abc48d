/*
 * Turns the graph and its drawn properties into flat arrays ready for upload, one instance per
 * node and one vertex pair per edge segment. Both builders start from empty arrays and walk the
 * graph twice, unselected elements first, so the selected ones form a tail whose start is
 * recorded. Ids and ranges are stored in the same order, linking array positions back to graph
 * elements. Each builder also collects its own bounding box, which getBoundingBox merges, so nodes
 * and edges can be rebuilt separately.
 */
#include "dovrel/ogl/graph/GraphArrays.h"

#include "dovrel/ogl/graph/EdgeShape.h"
#include "dovrel/ogl/graph/GlGraphInputData.h"
#include "dovrel/ogl/graph/GlyphManager.h"

#include <algorithm>
#include <cmath>

namespace dov {

namespace {

// Min and max corners grown point by point; cheaper than BoundingBox::expand in the hot loops.
struct Extent {
  Coord lo{1, 1, 1};
  Coord hi{-1, -1, -1};
  // False until the first point arrives; box() then gives a default BoundingBox instead of the
  // placeholder corners.
  bool valid = false;

  void add(const Coord &p) {
    if (!valid) {
      lo = hi = p;
      valid = true;
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  BoundingBox box() const { return valid ? BoundingBox(lo, hi) : BoundingBox(); }
};

void copyColor(std::uint8_t out[4], const Color &c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// Adding 0.5 before truncation rounds to nearest: from 0 to 255 at t = 0.5 gives 127.5 + 0.5 =
// 128. `t` must lie in 0..1, or the result may not fit a byte.
Color mix(const Color &a, const Color &b, float t) {
  auto channel = [t](unsigned char x, unsigned char y) {
    return static_cast<unsigned char>(x + (static_cast<float>(y) - x) * t + 0.5f);
  };
  return Color(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a));
}

// Each point after the first moved by whole periods along x to within half a period of the one
// before it (GlGraphRenderingParameters::setEdgePeriodX).
void takeShortWayAlongX(std::vector<Coord> &line, float period) {
  // Runs front to back because each point is compared with its already moved predecessor. With
  // period 360, x going from 170 to -170 gives round(-340 / 360) = -1, so the point moves to 190,
  // 20 away instead of 340.
  for (std::size_t i = 1; i < line.size(); ++i) {
    const float turns = std::round((line[i].x - line[i - 1].x) / period);
    // An infinite or NaN coordinate gives a non-finite turn count, and the point is then left as
    // it is.
    if (std::isfinite(turns) && turns != 0)
      line[i].x -= turns * period;
  }
}

} // namespace

// With no graph the arrays stay empty and the box stays at its default, so nothing of the old
// contents is drawn.
void GraphArrays::buildNodes(const GlGraphInputData &input) {
  nodes.clear();
  nodeIds.clear();
  selectedNodesBegin = 0;
  nodeBox = BoundingBox();
  const Graph *graph = input.getGraph();
  if (!graph)
    return;
  const LayoutProperty &layout = *input.getElementLayout();
  const SizeProperty &size = *input.getElementSize();
  const IntegerProperty &shape = *input.getElementShape();
  const ColorProperty &color = *input.getElementColor();
  const ColorProperty &borderColor = *input.getElementBorderColor();
  const DoubleProperty &borderWidth = *input.getElementBorderWidth();
  const BooleanProperty &selection = *input.getElementSelection();
  const Color &selectionColor = input.getRenderingParameters().getSelectionColor();

  const std::vector<node> &all = graph->nodes();
  nodes.reserve(all.size());
  nodeIds.reserve(all.size());
  Extent extent;
  // On entering the second pass, the array size equals the number of unselected nodes. If nothing
  // is selected, the tail start equals the final size and the tail is empty.
  for (const bool selectedPass : {false, true}) {
    if (selectedPass)
      selectedNodesBegin = nodes.size();
    for (const node n : all) {
      const bool selected = selection.getNodeValue(n);
      if (selected != selectedPass)
        continue;
      const Coord &p = layout.getNodeValue(n);
      const Size &s = size.getNodeValue(n);
      NodeInstance instance;
      instance.x = p.x;
      instance.y = p.y;
      instance.z = p.z;
      instance.width = s.w;
      instance.height = s.h;
      // The selection colour replaces the fill only; a selected node keeps its own border colour.
      // As the colour is stored here, changing it requires a rebuild.
      copyColor(instance.fill, selected ? selectionColor : color.getNodeValue(n));
      copyColor(instance.border, borderColor.getNodeValue(n));
      instance.borderWidth = static_cast<float>(std::max(0.0, borderWidth.getNodeValue(n)));
      instance.glyph = static_cast<float>(GlyphManager::drawnGlyph(shape.getNodeValue(n)));
      nodes.push_back(instance);
      // Pushed together with the instance, so nodeIds[i] names the node drawn from nodes[i].
      nodeIds.push_back(n.id);
      // A node at (10, 5, 0) of size 4 x 2 x 0 adds the corners (8, 4, 0) and (12, 6, 0). Depth
      // counts in the box although the instance does not carry it.
      const Coord half(std::abs(s.w) / 2, std::abs(s.h) / 2, std::abs(s.d) / 2);
      extent.add(p - half);
      extent.add(p + half);
    }
  }
  nodeBox = extent.box();
}

// Reads node positions, and node colours when interpolating, besides the edges' own values, which
// is why some node changes make this array stale too.
void GraphArrays::buildEdges(const GlGraphInputData &input) {
  edgeVertices.clear();
  edgeRanges.clear();
  selectedEdgeVerticesBegin = 0;
  edgeBox = BoundingBox();
  const Graph *graph = input.getGraph();
  if (!graph)
    return;
  const LayoutProperty &layout = *input.getElementLayout();
  const IntegerProperty &shape = *input.getElementShape();
  const ColorProperty &color = *input.getElementColor();
  const BooleanProperty &selection = *input.getElementSelection();
  const GlGraphRenderingParameters &parameters = input.getRenderingParameters();
  const bool interpolate = parameters.isEdgeColorInterpolate();
  const float period = parameters.getEdgePeriodX();

  const std::vector<edge> &all = graph->edges();
  edgeRanges.reserve(all.size());
  // Two vertices are exact for a straight edge without bends; bent edges make the vector grow
  // beyond this.
  edgeVertices.reserve(all.size() * 2);
  Extent extent;
  std::vector<Coord> line;
  for (const bool selectedPass : {false, true}) {
    if (selectedPass)
      selectedEdgeVerticesBegin = edgeVertices.size();
    for (const edge e : all) {
      const bool selected = selection.getEdgeValue(e);
      if (selected != selectedPass)
        continue;
      const auto &[source, target] = graph->ends(e);
      const std::vector<Coord> &bends = layout.getEdgeValue(e);
      line.clear();
      line.push_back(layout.getNodeValue(source));
      line.insert(line.end(), bends.begin(), bends.end());
      line.push_back(layout.getNodeValue(target));
      // Applied before the curve is computed, so that the curve follows the shortened route rather
      // than one crossing the whole plane.
      if (period > 0)
        takeShortWayAlongX(line, period);
      // Without bends the line is just source and target, and the edge's shape value is not
      // consulted.
      if (!bends.empty())
        line = EdgeShape::curvePoints(shape.getEdgeValue(e), line);

      // Selection takes precedence over interpolation, so a selected edge has a single colour
      // along its length.
      Color from = color.getEdgeValue(e), to = from;
      if (selected)
        from = to = parameters.getSelectionColor();
      else if (interpolate) {
        from = color.getNodeValue(source);
        to = color.getNodeValue(target);
      }
      // Measured on the final points, after shifting and curving, so the colour runs evenly along
      // the line as drawn.
      float total = 0;
      for (std::size_t i = 0; i + 1 < line.size(); ++i)
        total += line[i].dist(line[i + 1]);

      EdgeRange range{e.id, static_cast<unsigned>(edgeVertices.size()), 0};
      float travelled = 0;
      for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float length = line[i].dist(line[i + 1]);
        // GL_LINES reads separate pairs, so an inner point is written twice, as the end of one
        // segment and the start of the next.
        for (int end = 0; end < 2; ++end) {
          // For segments of length 3 and 1, the four vertices get 0, 0.75, 0.75 and 1. When all
          // points coincide the total is 0, and the test avoids dividing by it.
          const float along = total > 0 ? (travelled + (end ? length : 0)) / total : 0;
          EdgeVertex vertex;
          const Coord &p = line[i + end];
          vertex.x = p.x;
          vertex.y = p.y;
          vertex.z = p.z;
          copyColor(vertex.color, from == to ? from : mix(from, to, along));
          edgeVertices.push_back(vertex);
        }
        travelled += length;
      }
      for (const Coord &p : line)
        extent.add(p);
      // Known only now, since the number of segments depends on the bends and the curve: a line of
      // n points gives 2(n - 1) vertices.
      range.count = static_cast<unsigned>(edgeVertices.size()) - range.first;
      edgeRanges.push_back(range);
    }
  }
  edgeBox = extent.box();
}

BoundingBox GraphArrays::getBoundingBox() const {
  BoundingBox box = nodeBox;
  // Without edges this box is invalid and is left out of the merge, so the node box is returned
  // unchanged.
  if (edgeBox.isValid())
    box.expand(edgeBox);
  return box;
}

} // namespace dov
