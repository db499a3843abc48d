#ifndef DOVREL_OGL_GRAPH_EDGESHAPE_H
#define DOVREL_OGL_GRAPH_EDGESHAPE_H

#include "dovrel/core/Coord.h"

#include <vector>

namespace dov {

// How an edge runs from its source through its bends to its target: the edge's value in the shape
// property. Codes are stable (stored in graph files and view states); any other value draws a
// polyline.
namespace EdgeShape {

enum Code {
  // Straight segments from bend to bend.
  Polyline = 0,
  // One Bezier curve whose control points are the ends and the bends: smooth, touching the bends
  // only when there are none or one.
  BezierCurve = 4,
  // A smooth curve passing through every bend (centripetal Catmull-Rom spline), tangent to the
  // chord at both ends; the globe's arcs use it.
  CurveThroughBends = 16
};

// The points of the drawn line of an edge whose source, bends and target are `points` (at least
// the two ends), sampled finely enough for a smooth look at any zoom: curved spans get more points
// the more they turn. The first and last points are the ends, exactly.
std::vector<Coord> curvePoints(int code, const std::vector<Coord> &points);

} // namespace EdgeShape

} // namespace dov

#endif
