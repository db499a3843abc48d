#include "dovrel/ogl/graph/GlyphGeometry.h"

#include "dovrel/ogl/graph/GlyphManager.h"

#include <algorithm>
#include <cmath>

namespace dov {

namespace GlyphGeometry {

namespace {

// Half the width of a pointy-top regular hexagon whose circumradius is 1.
constexpr float kHexHalfWidth = 0.8660254f;
// Half thickness of the cross's arms.
constexpr float kCrossArm = 1.f / 3.f;

float hexagon(float ax, float ay) {
  return std::max(ax - kHexHalfWidth, 0.5f * ax + kHexHalfWidth * ay - kHexHalfWidth);
}

} // namespace

float distance(int glyph, float x, float y) {
  const float ax = std::fabs(x), ay = std::fabs(y);
  switch (glyph) {
  case GlyphManager::Square:
    return std::max(ax, ay) - 1;
  case GlyphManager::Triangle:
    // Apex (0, 1), base from (-1, -1) to (1, -1); the slanted sides have normal (2, 1) / sqrt 5.
    return std::max(-1 - y, (2 * ax + y - 1) / std::sqrt(5.f));
  case GlyphManager::Diamond:
    return (ax + ay - 1) / std::sqrt(2.f);
  case GlyphManager::Hexagon:
  case GlyphManager::Cube:
    return hexagon(ax, ay);
  case GlyphManager::Cross:
    return std::min(std::max(ax - 1, ay - kCrossArm), std::max(ax - kCrossArm, ay - 1));
  case GlyphManager::Circle:
  case GlyphManager::Sphere:
  default:
    return std::sqrt(x * x + y * y) - 1;
  }
}

} // namespace GlyphGeometry

} // namespace dov
