/*
 * Rotates two points by converting them to polar angles, shifting those angles and converting back
 * with the original radii.
 */
#include "views/ZelvaneMapsView/interactors/SphericalRotation.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kPi = 3.141592653589793f;
constexpr float kTwoPi = 6.283185307179586f;
// Closest the polar angles may come to the north pole.
constexpr float kPolarMargin = 0.001f;

bool awayFromThePoles(float theta) { return theta > kPolarMargin && theta < kPi; }

float length(const dov::Coord &c) { return sqrtf(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]); }

dov::Coord fromSpherical(float rho, float theta, float phi) {
  return dov::Coord(rho * sinf(theta) * cosf(phi), rho * sinf(theta) * sinf(phi),
                    rho * cosf(theta));
}

} // namespace

void trans(dov::Coord &c1, dov::Coord &c2, float angle1, float angle2) {
  const float rho1 = length(c1);
  float theta1 = acosf(c1[2] / rho1);

  const float rho2 = length(c2);
  float theta2 = acosf(c2[2] / rho2);
  float phi2 = acosf(c2[0] / sqrtf(c2[0] * c2[0] + c2[1] * c2[1]));
  // acosf covers only 0 to pi, so a negative y is mirrored: (0, -1) gives pi/2 and becomes 3pi/2.
  if (c2[1] < 0) {
    phi2 = kTwoPi - phi2;
  }
  // On the z axis the division above is 0/0 and yields NaN, so the azimuth is fixed at 0.
  if (c2[0] == 0 && c2[1] == 0) {
    phi2 = 0;
  }

  if (awayFromThePoles(theta1 + angle1) && awayFromThePoles(theta2 + angle1)) {
    theta1 += angle1;
    theta2 += angle1;
    // Keeps the larger polar angle on c1. An eye at (0, -10, 0) with up (0, 0, 1) gives about
    // 1.571 and 1.471, so nothing is swapped.
    if (theta1 < theta2) {
      std::swap(theta1, theta2);
    }
  }

  const float phi = phi2 + angle2;
  c1 = fromSpherical(rho1, theta1, phi);
  c2 = fromSpherical(rho2, theta2, phi);
}
