/*
 * Finds the whole numbers k for which the content, moved by k world widths, meets the x range on
 * screen.
 */
#include "views/ZelvaneMapsView/scene/WorldCopies.h"

#include <algorithm>
#include <cmath>

#include "dovrel/ogl/Camera.h"

namespace dov {

std::vector<Coord> worldCopyOffsets(const Camera &camera, int width, int height,
                                    const BoundingBox &content) {
  std::vector<Coord> offsets;
  if (!content.isValid()) {
    return offsets;
  }
  const float left = camera.screenTo3DWorld(Coord(0, 0, 0)).getX();
  const float right = camera.screenTo3DWorld(Coord(width, height, 0)).getX();
  // With content from -360 to 360 and a view from -1000 to 500, first is ceil(-1360 / 720) = -1
  // and last is floor(860 / 720) = 1.
  const double first =
      std::ceil((std::min(left, right) - content.max().getX()) / kMapPlaneWorldWidth);
  const double last =
      std::floor((std::max(left, right) - content.min().getX()) / kMapPlaneWorldWidth);
  if (!std::isfinite(first) || !std::isfinite(last)) {
    return offsets;
  }
  // Limited while still a double, because converting one beyond the range of int is undefined.
  const int from = static_cast<int>(std::max<double>(first, -kMaxWorldCopiesEachSide));
  const int to = static_cast<int>(std::min<double>(last, kMaxWorldCopiesEachSide));
  for (int k = from; k <= to; ++k) {
    if (k != 0) {
      offsets.emplace_back(k * kMapPlaneWorldWidth, 0, 0);
    }
  }
  return offsets;
}

} // namespace dov
