/*
 * A small value type for vector arithmetic in floats. The compound operators are written in terms
 * of the binary ones, and norm and dist in terms of dot, so a change to a basic operation reaches
 * those built on it.
 */
#ifndef DOVREL_CORE_COORD_H
#define DOVREL_CORE_COORD_H

#include <cmath>

namespace dov {

// A point or vector of three floats (scene coordinates).
struct Coord {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Coord() = default;
  constexpr Coord(float cx, float cy, float cz = 0) : x(cx), y(cy), z(cz) {}

  float getX() const { return x; }
  float getY() const { return y; }
  float getZ() const { return z; }
  void setX(float value) { x = value; }
  void setY(float value) { y = value; }
  void setZ(float value) { z = value; }
  // There is no range check: an index other than 0 or 1 selects z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float &operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  Coord operator+(const Coord &o) const { return {x + o.x, y + o.y, z + o.z}; }
  Coord operator-(const Coord &o) const { return {x - o.x, y - o.y, z - o.z}; }
  Coord operator-() const { return {-x, -y, -z}; }
  Coord operator*(float f) const { return {x * f, y * f, z * f}; }
  Coord operator/(float f) const { return {x / f, y / f, z / f}; }
  Coord &operator+=(const Coord &o) { return *this = *this + o; }
  Coord &operator-=(const Coord &o) { return *this = *this - o; }
  Coord &operator*=(float f) { return *this = *this * f; }
  Coord &operator/=(float f) { return *this = *this / f; }
  // Compares exactly, with no tolerance, so results of different roundings differ and a NaN
  // component makes a point unequal to itself.
  bool operator==(const Coord &o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Coord &o) const { return !(*this == o); }

  float dot(const Coord &o) const { return x * o.x + y * o.y + z * o.z; }
  // Order matters: (1, 0, 0) cross (0, 1, 0) gives (0, 0, 1), and swapping the operands negates
  // the result.
  Coord cross(const Coord &o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  float norm() const { return std::sqrt(dot(*this)); }
  float dist(const Coord &o) const { return (*this - o).norm(); }
};

inline Coord operator*(float f, const Coord &c) { return c * f; }

} // namespace dov

#endif
