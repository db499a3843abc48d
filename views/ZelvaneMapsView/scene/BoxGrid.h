#ifndef ZELVANEMAPSVIEW_BOXGRID_H
#define ZELVANEMAPSVIEW_BOXGRID_H

#include "dovrel/core/BoundingBox.h"

#include <cstdint>
#include <vector>

namespace dov {

// Boxes sorted into the cells of a grid over the plane (x and y; z is left to the caller's test),
// so that a point meets only the boxes of its cell. The candidates of a point include every box
// that contains it, in the order the boxes were given; a box with a coordinate that is not finite
// is a candidate everywhere, an invalid one nowhere.
class BoxGrid {
public:
  explicit BoxGrid(const std::vector<BoundingBox> &boxes);

  const std::vector<std::uint32_t> &candidates(const Coord &point) const;

private:
  struct Axis {
    double origin = 0;
    double cellsPerUnit = 0;
    int cells = 1;
    int cellOf(float value) const;
  };

  static Axis axisOver(float low, float high, int cells);

  Axis xAxis;
  Axis yAxis;
  std::vector<std::vector<std::uint32_t>> cells;
  std::vector<std::uint32_t> everyValidBox;
};

} // namespace dov

#endif
