#ifndef DOVREL_OGL_MATRIX4_H
#define DOVREL_OGL_MATRIX4_H

#include <array>

namespace dov {

// A 4 x 4 matrix of doubles in OpenGL's column-major order (element (row, col) at col * 4 + row),
// ready for glLoadMatrixd / glMultMatrixd.
struct Matrix4 {
  std::array<double, 16> m{};

  static Matrix4 identity();
  double operator()(int row, int col) const { return m[col * 4 + row]; }
  double &operator()(int row, int col) { return m[col * 4 + row]; }
  Matrix4 operator*(const Matrix4 &o) const;
  // Applies the matrix to (x, y, z, w), returning the four homogeneous components.
  std::array<double, 4> apply(double x, double y, double z, double w = 1) const;
  const double *data() const { return m.data(); }
};

} // namespace dov

#endif
