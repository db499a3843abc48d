/*
 * Evaluates the piecewise cubic by distance and turns a position into four normalized pixel
 * weights.
 */
#include "mapservice/tiles/CubicKernel.h"

#include <cmath>

namespace mapservice {

double CubicKernel::weight(double distance) const {
  const double x = std::abs(distance);
  if (x < 1)
    return ((12 - 9 * b_ - 6 * c_) * x * x * x + (-18 + 12 * b_ + 6 * c_) * x * x + (6 - 2 * b_)) / 6;
  if (x < 2)
    return ((-b_ - 6 * c_) * x * x * x + (6 * b_ + 30 * c_) * x * x + (-12 * b_ - 48 * c_) * x +
            (8 * b_ + 24 * c_)) /
           6;
  return 0;
}

CubicKernel::Taps CubicKernel::taps(double position) const {
  const double centre = position - 0.5;
  // Position 10.7 gives centre 10.2, base 10 and f 0.2: the taps are pixels 9 to 12, at distances
  // 1.2, 0.2, 0.8 and 1.8.
  const double base = std::floor(centre);
  const double f = centre - base;
  Taps t{int(base) - 1, {float(weight(f + 1)), float(weight(f)), float(weight(1 - f)),
                         float(weight(2 - f))}};
  // Dividing by the sum removes rounding error, so a flat area keeps its value.
  const float sum = t.weights[0] + t.weights[1] + t.weights[2] + t.weights[3];
  for (float &w : t.weights)
    w /= sum;
  return t;
}

} // namespace mapservice
