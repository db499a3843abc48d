/*
 * Sorts box indices into grid cells so that a point lookup reads one ready-made list. The
 * constructor first finds the bounds of the valid finite boxes, then sizes both axes, then enters
 * each valid box in every cell it overlaps. candidates() goes through the same cellOf() as the
 * constructor, which is what makes a point's cell one its box was entered in. Results are
 * positions in the vector given, as references into the grid.
 */
#include "views/ZelvaneMapsView/scene/BoxGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dov {

namespace {

// About four cells per box, at most 256 by 256.
constexpr int kMostCellsPerAxis = 256;

bool isFinite(const BoundingBox &box) {
  return std::isfinite(box.min().x) && std::isfinite(box.min().y) && std::isfinite(box.max().x) &&
         std::isfinite(box.max().y);
}

} // namespace

BoxGrid::BoxGrid(const std::vector<BoundingBox> &boxes) {
  float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  float high[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const BoundingBox &box : boxes) {
    if (box.isValid() && isFinite(box)) {
      for (int axis = 0; axis < 2; ++axis) {
        low[axis] = std::min(low[axis], box.min()[axis]);
        high[axis] = std::max(high[axis], box.max()[axis]);
      }
    }
  }
  // 100 boxes give a side of 20, so 400 cells; no boxes give 1, and from 16384 boxes on the side
  // stays at 256.
  const int side = std::clamp(2 * static_cast<int>(std::ceil(std::sqrt(double(boxes.size())))), 1,
                              kMostCellsPerAxis);
  // Without a finite box low is still above high, and axisOver() leaves a single cell.
  xAxis = axisOver(low[0], high[0], side);
  yAxis = axisOver(low[1], high[1], side);
  cells.resize(std::size_t(xAxis.cells) * std::size_t(yAxis.cells));
  for (std::uint32_t i = 0; i < boxes.size(); ++i) {
    const BoundingBox &box = boxes[i];
    if (!box.isValid()) {
      continue;
    }
    everyValidBox.push_back(i);
    // Infinite or undefined bounds have no usable cell number, so such a box is entered in all
    // cells.
    const bool finite = isFinite(box);
    const int firstX = finite ? xAxis.cellOf(box.min().x) : 0;
    const int lastX = finite ? xAxis.cellOf(box.max().x) : xAxis.cells - 1;
    const int firstY = finite ? yAxis.cellOf(box.min().y) : 0;
    const int lastY = finite ? yAxis.cellOf(box.max().y) : yAxis.cells - 1;
    for (int y = firstY; y <= lastY; ++y) {
      for (int x = firstX; x <= lastX; ++x) {
        cells[std::size_t(y) * std::size_t(xAxis.cells) + std::size_t(x)].push_back(i);
      }
    }
  }
}

BoxGrid::Axis BoxGrid::axisOver(float low, float high, int cells) {
  Axis axis;
  if (high > low) {
    axis.origin = low;
    axis.cells = cells;
    // Subtracted as doubles, because the span of two extreme floats can overflow a float.
    axis.cellsPerUnit = cells / (double(high) - double(low));
  }
  return axis;
}

// Rising with the value, so that a box's cells from its minimum to its maximum include the cell
// of every point within it; values beyond the grid go to its border cells.
int BoxGrid::Axis::cellOf(float value) const {
  // Clamped while still a double: a far value would not fit an int. From 0 to 10 in 20 cells, the
  // value 10 gives 20 and goes to cell 19.
  const double at = std::floor((double(value) - origin) * cellsPerUnit);
  return static_cast<int>(std::clamp(at, 0.0, double(cells - 1)));
}

const std::vector<std::uint32_t> &BoxGrid::candidates(const Coord &point) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
    return everyValidBox;
  }
  return cells[std::size_t(yAxis.cellOf(point.y)) * std::size_t(xAxis.cells) +
               std::size_t(xAxis.cellOf(point.x))];
}

} // namespace dov
