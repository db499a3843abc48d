/*
 * Places latitudes and longitudes on spheres around the origin. Degrees become single-precision
 * radians in globeAngles(), and globePoint() turns these into coordinates at a given radius.
 * globeArcBends() interpolates between two pairs of angles and passes the results through the same
 * globePoint(), so bends and nodes share one orientation.
 */
#include "views/ZelvaneMapsView/scene/GlobeCoordinates.h"

#include <cmath>

namespace dov {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

float radians(double degrees) { return static_cast<float>(degrees * 2 / 360 * kPi); }
} // namespace

GlobeAngles globeAngles(double latitude, double longitude) {
  return GlobeAngles{radians(latitude), radians(longitude)};
}

Coord globePoint(const GlobeAngles &angles, float radius) {
  const float fromNorthPole = static_cast<float>(kHalfPi - angles.latitude);
  const float sinPolar = std::sin(fromNorthPole);
  return Coord(radius * sinPolar * std::cos(angles.longitude),
               radius * sinPolar * std::sin(angles.longitude), radius * std::cos(fromNorthPole));
}

Coord globePoint(double latitude, double longitude, float radius) {
  return globePoint(globeAngles(latitude, longitude), radius);
}

std::vector<Coord> globeArcBends(const GlobeAngles &a, const GlobeAngles &b) {
  // Whole turns between the ends, taken out of the difference. From 170 to -170 degrees, -340 /
  // 360 rounds to -1, leaving 20 degrees eastwards; the bends lie near 176.7 and 183.3, which sine
  // and cosine accept beyond half a turn.
  const float turns = std::round((b.longitude - a.longitude) / static_cast<float>(kTwoPi));
  const float towardsB = b.longitude - a.longitude - turns * static_cast<float>(kTwoPi);
  std::vector<Coord> bends;
  bends.reserve(2);
  for (int i = 1; i <= 2; ++i) {
    const GlobeAngles m{a.latitude + (b.latitude - a.latitude) / 3 * i,
                        a.longitude + towardsB / 3 * i};
    bends.push_back(globePoint(m, kGlobeArcRadius));
  }
  return bends;
}

void getAngle(const Coord &coord, float &theta, float &phi) {
  theta = coord.x;
  if (theta > kPi) {
    theta = static_cast<float>(theta + kTwoPi);
  }
  phi = static_cast<float>(kHalfPi - coord.y);
}

} // namespace dov
