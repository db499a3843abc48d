#ifndef MAPSERVICE_CUBICKERNEL_H
#define MAPSERVICE_CUBICKERNEL_H

#include <array>

namespace mapservice {

// A cubic filter of the Mitchell–Netravali family (parameters B and C), for resampling a
// raster between its pixels: four taps along each axis.
class CubicKernel {
public:
  // Smooth, a little blurred (B = 1/3, C = 1/3): pictures enlarged without blocks or halos.
  static CubicKernel mitchell() { return {1.0 / 3, 1.0 / 3}; }
  // The cubic B-spline (B = 1, C = 0): twice continuously differentiable, so that the slopes of
  // an enlarged height field, and the shading made from them, have no creases.
  static CubicKernel bSpline() { return {1.0, 0.0}; }

  // The taps around `position` (pixel coordinates, pixel centres at .5): the first of four
  // consecutive pixel indexes, and their weights (summing to 1).
  struct Taps {
    int first;
    std::array<float, 4> weights;
  };
  Taps taps(double position) const;

private:
  CubicKernel(double b, double c) : b_(b), c_(c) {}
  double weight(double distance) const;

  double b_, c_;
};

} // namespace mapservice

#endif
