/*
 * Holds an element's extents as three floats, a unit cube until set; scaling returns a new size,
 * and equality is exact for each component with no tolerance, so sizes reached by different
 * arithmetic may compare unequal.
 */
#ifndef DOVREL_CORE_SIZE_H
#define DOVREL_CORE_SIZE_H

namespace dov {

// Width, height and depth of a drawn element.
struct Size {
  float w = 1;
  float h = 1;
  float d = 1;

  constexpr Size() = default;
  constexpr Size(float width, float height, float depth = 1) : w(width), h(height), d(depth) {}

  float getW() const { return w; }
  float getH() const { return h; }
  float getD() const { return d; }
  void setW(float value) { w = value; }
  void setH(float value) { h = value; }
  void setD(float value) { d = value; }

  Size operator*(float f) const { return {w * f, h * f, d * f}; }
  bool operator==(const Size &o) const { return w == o.w && h == o.h && d == o.d; }
  bool operator!=(const Size &o) const { return !(*this == o); }
};

} // namespace dov

#endif
