#ifndef ZELVANEMAPSVIEW_FINITEPOINT_H
#define ZELVANEMAPSVIEW_FINITEPOINT_H

#include "dovrel/core/Coord.h"

#include <cmath>

namespace dov {

// Whether every component of a point read from a polygon file is finite. The readers keep no other
// point: a single infinite or undefined one spoils a polygon's bounds, its fill and the camera fit
// to the map, and breaks the ordering the thinning compares points with.
inline bool isFinitePoint(const Coord &point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

} // namespace dov

#endif
