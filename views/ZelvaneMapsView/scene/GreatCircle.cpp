/*
 * Splits the great circle between two places into short, equal arcs. Both ends become unit
 * vectors, the angle between them sets the number of pieces, and each inner point is blended from
 * the two vectors and turned back into degrees.
 */
#include "views/ZelvaneMapsView/scene/GreatCircle.h"

#include <cmath>

namespace dov {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180;
// Ends closer than this (radians of arc, about 6 mm) or as near antipodal have no arc of their own.
constexpr double kDegenerateArc = 1e-9;

struct UnitVector {
  double x, y, z;
};

UnitVector unitVector(const std::pair<double, double> &latLng) {
  const double latitude = latLng.first * kDegree;
  const double longitude = latLng.second * kDegree;
  return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
          std::sin(latitude)};
}

} // namespace

std::vector<std::pair<double, double>> greatCircleBends(const std::pair<double, double> &a,
                                                        const std::pair<double, double> &b) {
  std::vector<std::pair<double, double>> bends;
  const UnitVector from = unitVector(a);
  const UnitVector to = unitVector(b);
  const double dot = from.x * to.x + from.y * to.y + from.z * to.z;
  // Rounding can carry the dot product just past 1, where acos has no value. An undefined product
  // becomes 1 here, hence angle 0 and no bends.
  const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, dot)));
  const double sinAngle = std::sin(angle);
  if (!(sinAngle > kDegenerateArc)) {
    return bends;
  }
  // An arc of 2.5 degrees makes 3 pieces and 2 bends; one of 0.5 degrees makes a single piece and
  // none.
  const int pieces = static_cast<int>(std::ceil(angle / (kGreatCircleStepDegrees * kDegree)));
  double previousLongitude = a.second;
  for (int i = 1; i < pieces; ++i) {
    // Spherical interpolation: equal steps of arc along the circle through both ends.
    const double t = static_cast<double>(i) / pieces;
    const double wa = std::sin((1 - t) * angle) / sinAngle;
    const double wb = std::sin(t * angle) / sinAngle;
    const double x = wa * from.x + wb * to.x;
    const double y = wa * from.y + wb * to.y;
    const double z = wa * from.z + wb * to.z;
    const double latitude = std::atan2(z, std::hypot(x, y)) / kDegree;
    double longitude = std::atan2(y, x) / kDegree;
    // After 179.5, a raw -179.5 differs by -359, which rounds to -1 turn, so it becomes 180.5. The
    // last bend can thus lie a full turn from b's own longitude.
    longitude -= 360 * std::round((longitude - previousLongitude) / 360);
    bends.emplace_back(latitude, longitude);
    previousLongitude = longitude;
  }
  return bends;
}

} // namespace dov
