/*
 * Builds and changes an axis-aligned box while keeping each minimum component no greater than its
 * maximum. The valid flag gates the queries: an empty box contains nothing and intersects nothing,
 * whatever its corners hold. Bounds are inclusive, so boxes that share just a face do intersect.
 */
#include "dovrel/core/BoundingBox.h"

#include <algorithm>

namespace dov {

// Corners may come in any order: (3, 0, 0) and (1, 2, 0) give the minimum (1, 0, 0) and the
// maximum (3, 2, 0).
BoundingBox::BoundingBox(const Coord &min, const Coord &max) : valid(true) {
  minimum = {std::min(min.x, max.x), std::min(min.y, max.y), std::min(min.z, max.z)};
  maximum = {std::max(min.x, max.x), std::max(min.y, max.y), std::max(min.z, max.z)};
}

void BoundingBox::expand(const Coord &point) {
  if (!valid) {
    minimum = maximum = point;
    valid = true;
    return;
  }
  for (int i = 0; i < 3; ++i) {
    minimum[i] = std::min(minimum[i], point[i]);
    maximum[i] = std::max(maximum[i], point[i]);
  }
}

void BoundingBox::expand(const BoundingBox &box) {
  if (!box.valid)
    return;
  expand(box.minimum);
  expand(box.maximum);
}

bool BoundingBox::contains(const Coord &point) const {
  if (!valid)
    return false;
  for (int i = 0; i < 3; ++i)
    if (point[i] < minimum[i] || point[i] > maximum[i])
      return false;
  return true;
}

bool BoundingBox::intersect(const BoundingBox &box) const {
  if (!valid || !box.valid)
    return false;
  for (int i = 0; i < 3; ++i)
    if (box.maximum[i] < minimum[i] || box.minimum[i] > maximum[i])
      return false;
  return true;
}

void BoundingBox::translate(const Coord &offset) {
  minimum += offset;
  maximum += offset;
}

void BoundingBox::scale(const Coord &factors) {
  for (int i = 0; i < 3; ++i) {
    minimum[i] *= factors[i];
    maximum[i] *= factors[i];
    // A negative factor reverses the order on its axis: 1..3 scaled by -2 becomes -2..-6, swapped
    // to -6..-2.
    if (minimum[i] > maximum[i])
      std::swap(minimum[i], maximum[i]);
  }
}

bool BoundingBox::operator==(const BoundingBox &o) const {
  if (valid != o.valid)
    return false;
  return !valid || (minimum == o.minimum && maximum == o.maximum);
}

} // namespace dov
