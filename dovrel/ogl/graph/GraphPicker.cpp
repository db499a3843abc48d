/*
 * Repeats on the CPU the arithmetic with which the GPU places nodes and edges, and tests the
 * result against a rectangle of pixels. Both pick methods build a Projector from the camera,
 * project each node or edge segment, collect a Hit for what touches the rectangle, sort the hits
 * and append them to the caller's vector without clearing it. The node test follows the geometry
 * shader in GraphShaders.cpp step by step, so a change to the quad or its size limits there must
 * be made here too.
 */
#include "dovrel/ogl/graph/GraphPicker.h"

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/graph/GlGraphRenderingParameters.h"
#include "dovrel/ogl/graph/GlyphGeometry.h"
#include "dovrel/ogl/graph/GlyphManager.h"
#include "dovrel/ogl/graph/GraphArrays.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dov {

namespace {

struct Vec2 {
  double x, y;
};

// World to viewport pixels (y down) as the GPU does it: clip coordinates, then the viewport.
struct Projector {
  Matrix4 m;
  double width, height;

  // Keeps just the viewport's size, so pixels count from the viewport's own corner and the
  // rectangle must be given the same way.
  explicit Projector(const Camera &camera) : m(camera.getTransformMatrix()) {
    const std::array<int, 4> viewport = camera.getViewport();
    width = viewport[2];
    height = viewport[3];
  }
  // With w = 0 the input is a direction and the translation drops out; pickNodes projects the half
  // axes this way.
  std::array<double, 4> clip(double x, double y, double z, double w = 1) const {
    return m.apply(x, y, z, w);
  }
  // Divides by w, so callers first drop points with w <= 0. In a viewport 800 wide, x / w = 0.5
  // lands at pixel 600.
  Vec2 toPixels(const std::array<double, 4> &c) const {
    return {(c[0] / c[3] + 1) / 2 * width, (1 - c[1] / c[3]) / 2 * height};
  }
};

// Projects p onto the line and clamps to the ends. For p (5, 3) and the segment (0, 0) to (4, 0),
// t = 1.25 becomes 1 and the distance is hypot(1, 3). A segment without length takes t = 0, which
// avoids dividing by zero.
double distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Each segment must have its ends on different sides of the other's line, told by the sign of a
// cross product. Collinear segments give false even when they overlap; distanceToRect then finds 0
// through the end distances.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto side = [](Vec2 o, Vec2 p, Vec2 q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
  };
  const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Pixels between a segment and a rectangle; 0 when they meet.
double distanceToRect(const ScreenRect &r, Vec2 a, Vec2 b) {
  // A segment wholly inside crosses no side, so without this test it would get its distance to the
  // outline instead of 0.
  if (r.contains(static_cast<float>(a.x), static_cast<float>(a.y)) ||
      r.contains(static_cast<float>(b.x), static_cast<float>(b.y)))
    return 0;
  const std::array<Vec2, 4> corners = {
      {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}}};
  double best = INFINITY;
  for (int i = 0; i < 4; ++i) {
    const Vec2 c = corners[i], d = corners[(i + 1) % 4];
    if (segmentsCross(a, b, c, d))
      return 0;
    // Segments that do not cross are closest at an end of one of them. Corner d is left out
    // because it is c of the next side.
    best = std::min({best, distanceToSegment(c, a, b), distanceToSegment(a, c, d),
                     distanceToSegment(b, c, d)});
  }
  return best;
}

// The key is depth for nodes and pixel distance for edges; order is the index in drawing order.
struct Hit {
  double key;
  std::size_t order;
  unsigned id;
};

// Nearest (smallest key) first; at equal key the one drawn last first.
void sortHits(std::vector<Hit> &hits, double tolerance) {
  std::sort(hits.begin(), hits.end(), [tolerance](const Hit &a, const Hit &b) {
    if (std::fabs(a.key - b.key) > tolerance)
      return a.key < b.key;
    return a.order > b.order;
  });
}

} // namespace

// The arrays and the camera are held by reference and must outlive the picker.
GraphPicker::GraphPicker(const GraphArrays &drawn, const Camera &viewer, Graph *pickedGraph,
                         GlSimpleEntity *entity)
    : arrays(drawn), camera(viewer), graph(pickedGraph), drawnBy(entity) {}

void GraphPicker::pickNodes(const ScreenRect &rect, std::vector<SelectedEntity> &found) const {
  const Projector projector(camera);
  Coord right, up, forward;
  camera.getFrame(right, up, forward);
  const bool onePixel = rect.width <= 1 && rect.height <= 1;
  std::vector<Hit> hits;
  const std::vector<NodeInstance> &nodes = arrays.getNodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const NodeInstance &n = nodes[i];
    const auto c = projector.clip(n.x, n.y, n.z);
    if (c[3] <= 0)
      continue;
    // Half axes of the drawn quad in pixels, y up, as in the node geometry shader.
    const double hw = 0.5 * n.width, hh = 0.5 * n.height;
    const auto ex = projector.clip(right.x * hw, right.y * hw, right.z * hw, 0);
    const auto ey = projector.clip(up.x * hh, up.y * hh, up.z * hh, 0);
    // Normalised coordinates span 2 across the viewport, hence the half. At width 800 and w = 4
    // the factor is 100, so a clip half axis of 0.1 covers 10 pixels.
    const double sx = 0.5 * projector.width / c[3], sy = 0.5 * projector.height / c[3];
    Vec2 ax{ex[0] * sx, ex[1] * sy}, ay{ey[0] * sx, ey[1] * sy};
    double px = std::hypot(ax.x, ax.y), py = std::hypot(ay.x, ay.y);
    int glyph = static_cast<int>(n.glyph + 0.5f);
    // This must see the lengths before they are raised to half a pixel below, as in the shader.
    if (px < 1 && py < 1)
      glyph = GlyphManager::Square;
    if (px < 0.5) {
      ax = {0.5, 0};
      px = 0.5;
    }
    if (py < 0.5) {
      ay = {0, 0.5};
      py = 0.5;
    }
    const Vec2 center = projector.toPixels(c);
    // Half extents of the box around the possibly rotated quad, for a cheap rejection before the
    // exact outline test.
    const double reachX = std::fabs(ax.x) + std::fabs(ay.x), reachY = std::fabs(ax.y) + std::fabs(ay.y);
    if (center.x + reachX < rect.x || center.x - reachX > rect.right() ||
        center.y + reachY < rect.y || center.y - reachY > rect.bottom())
      continue;
    // The point of the rectangle nearest the centre, in pixels with y up from the centre.
    const double qx = onePixel ? rect.centerX() : std::clamp<double>(center.x, rect.x, rect.right());
    const double qy =
        onePixel ? rect.centerY() : std::clamp<double>(center.y, rect.y, rect.bottom());
    const double dx = qx - center.x, dy = center.y - qy;
    const double det = ax.x * ay.y - ay.x * ax.y;
    if (det == 0)
      continue;
    // Solves a * ax + b * ay = (dx, dy) by Cramer's rule, giving glyph coordinates where the quad
    // spans -1 to 1. With ax (10, 0), ay (0, 5) and offset (5, -5), det is 50, a is 0.5 and b is
    // -1.
    const double a = (dx * ay.y - ay.x * dy) / det, b = (ax.x * dy - dx * ax.y) / det;
    if (!GlyphGeometry::contains(glyph, static_cast<float>(a), static_cast<float>(b)))
      continue;
    hits.push_back({c[2] / c[3], i, arrays.getNodeIds()[i]});
  }
  sortHits(hits, 1e-7);
  for (const Hit &hit : hits)
    found.emplace_back(graph, node(hit.id), drawnBy);
}

void GraphPicker::pickEdges(const ScreenRect &rect, const GlGraphRenderingParameters &parameters,
                            std::vector<SelectedEntity> &found) const {
  const Projector projector(camera);
  const std::vector<EdgeVertex> &vertices = arrays.getEdgeVertices();
  const std::size_t selectedBegin = arrays.getSelectedEdgeVerticesBegin();
  std::vector<Hit> hits;
  const std::vector<EdgeRange> &ranges = arrays.getEdgeRanges();
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    const EdgeRange &range = ranges[r];
    // Selected edges come last in the vertex array, so the first vertex of a range tells which
    // width applies.
    const float width = range.first >= selectedBegin ? parameters.getSelectedEdgeWidth()
                                                     : parameters.getEdgeWidth();
    const double tolerance = std::max<double>(kEdgeTolerance, width / 2);
    double best = INFINITY;
    // An unpaired last vertex is ignored. An empty range leaves best at infinity and so yields no
    // hit.
    for (unsigned v = range.first; v + 1 < range.first + range.count; v += 2) {
      const EdgeVertex &p = vertices[v], &q = vertices[v + 1];
      const auto cp = projector.clip(p.x, p.y, p.z), cq = projector.clip(q.x, q.y, q.z);
      if (cp[3] <= 0 || cq[3] <= 0)
        continue;
      best = std::min(best, distanceToRect(rect, projector.toPixels(cp), projector.toPixels(cq)));
    }
    if (best <= tolerance)
      hits.push_back({best, r, range.edge});
  }
  sortHits(hits, 1e-9);
  for (const Hit &hit : hits)
    found.emplace_back(graph, edge(hit.id), drawnBy);
}

} // namespace dov
