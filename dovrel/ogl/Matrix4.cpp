/*
 * Builds, multiplies and applies matrices through the (row, col) accessor, which alone knows the
 * storage order.
 */
#include "dovrel/ogl/Matrix4.h"

namespace dov {

Matrix4 Matrix4::identity() {
  Matrix4 result;
  for (int i = 0; i < 4; ++i)
    result(i, i) = 1;
  return result;
}

// The right operand acts first: (A * B) applied to v is A applied to B applied to v. Summing into
// a separate result lets both operands be the same matrix.
Matrix4 Matrix4::operator*(const Matrix4 &o) const {
  Matrix4 result;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      double sum = 0;
      for (int k = 0; k < 4; ++k)
        sum += (*this)(row, k) * o(k, col);
      result(row, col) = sum;
    }
  return result;
}

std::array<double, 4> Matrix4::apply(double x, double y, double z, double w) const {
  std::array<double, 4> result{};
  for (int row = 0; row < 4; ++row)
    result[row] = (*this)(row, 0) * x + (*this)(row, 1) * y + (*this)(row, 2) * z +
                  (*this)(row, 3) * w;
  return result;
}

} // namespace dov
