#ifndef DOVREL_CORE_BOUNDINGBOX_H
#define DOVREL_CORE_BOUNDINGBOX_H

#include "dovrel/core/Coord.h"

namespace dov {

// An axis-aligned box; a new box is empty (invalid) until the first point expands it.
class BoundingBox {
public:
  BoundingBox() = default;
  BoundingBox(const Coord &min, const Coord &max);

  bool isValid() const { return valid; }
  void expand(const Coord &point);
  void expand(const BoundingBox &box);
  bool contains(const Coord &point) const;
  bool intersect(const BoundingBox &box) const;
  void translate(const Coord &offset);
  void scale(const Coord &factors);

  Coord center() const { return (minimum + maximum) / 2.f; }
  float width() const { return maximum.x - minimum.x; }
  float height() const { return maximum.y - minimum.y; }
  float depth() const { return maximum.z - minimum.z; }
  const Coord &min() const { return minimum; }
  const Coord &max() const { return maximum; }
  // Corner 0 is the minimum, corner 1 the maximum, as in `box[0]`, `box[1]`.
  const Coord &operator[](int corner) const { return corner == 0 ? minimum : maximum; }

  bool operator==(const BoundingBox &o) const;

private:
  Coord minimum;
  Coord maximum;
  bool valid = false;
};

} // namespace dov

#endif
