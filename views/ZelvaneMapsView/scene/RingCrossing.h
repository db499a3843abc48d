#ifndef ZELVANEMAPSVIEW_RINGCROSSING_H
#define ZELVANEMAPSVIEW_RINGCROSSING_H

#include "dovrel/core/Coord.h"

#include <vector>

namespace dov {

// An edge of a polygon ring, from the vertex before to the vertex after, in the map plane.
struct RingEdge {
  float fromX;
  float fromY;
  float toX;
  float toY;
};

// The step of the even-odd crossing test: whether the edge crosses the horizontal line through
// (x, y) left of it. Only an edge with one end below y and the other at or above it crosses
// (a horizontal edge never does), so that around a closed ring the crossings of any line come in
// pairs. Every answer about map-to-polygon is made of this one expression, in this order of
// operations, so that the index and a scan of every ring agree to the last bit.
inline bool crossesLeftOf(const RingEdge &edge, float x, float y) {
  if (((edge.toY < y && edge.fromY >= y) || (edge.fromY < y && edge.toY >= y)) &&
      (edge.toX <= x || edge.fromX <= x)) {
    const float xi = edge.toX + (y - edge.toY) / (edge.fromY - edge.toY) * (edge.fromX - edge.toX);
    return xi < x;
  }
  return false;
}

// Even-odd crossing test of a point against one ring, the ring closed from its last vertex back to
// its first.
inline bool ringContains(const std::vector<Coord> &ring, const Coord &point) {
  if (ring.empty()) {
    return false;
  }
  bool oddNodes = false;
  // The polygons keep their rings without a repeated closing vertex, so the closing edge is
  // tested like the others.
  Coord lastCoord = ring.back();
  for (const Coord &v : ring) {
    if (crossesLeftOf({lastCoord.x, lastCoord.y, v.x, v.y}, point.x, point.y)) {
      oddNodes = !oddNodes;
    }
    lastCoord = v;
  }
  return oddNodes;
}

} // namespace dov

#endif
