/*
 * Turns a layer's entity trees into a flat list of what to draw, in drawing order, each entry with
 * a size in pixels. `compute` walks the top-level entities, `collect` goes depth first through
 * composites, and `projectedSize` judges a box by the screen positions of its eight corners. The
 * class keeps no state between calls.
 */
#include "dovrel/ogl/GlCPULODCalculator.h"

#include "dovrel/core/BoundingBox.h"
#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlComposite.h"

#include <algorithm>
#include <cmath>

namespace dov {

float GlCPULODCalculator::projectedSize(const Camera &camera, const BoundingBox &box) {
  const std::array<int, 4> viewport = camera.getViewport();
  Coord right, screenUp, forward;
  camera.getFrame(right, screenUp, forward);
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  int behind = 0;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` choose max or min on x, y and z: corner 5 (binary 101) is max x,
    // min y, max z.
    const Coord world((corner & 1) ? box.max().x : box.min().x,
                      (corner & 2) ? box.max().y : box.min().y,
                      (corner & 4) ? box.max().z : box.min().z);
    // The perspective division gives no usable position for a point level with the eye or behind
    // it, so such corners are counted instead of projected.
    if (camera.is3D() && (world - camera.getEyes()).dot(forward) <= 0) {
      ++behind;
      continue;
    }
    const Coord screen = camera.worldTo2DViewport(world);
    minX = std::min(minX, screen.x);
    maxX = std::max(maxX, screen.x);
    minY = std::min(minY, screen.y);
    maxY = std::max(maxY, screen.y);
  }
  if (behind == 8)
    return -1;
  if (behind > 0)
    // Partly behind the eye: it spans the view.
    return static_cast<float>(std::hypot(viewport[2], viewport[3]));
  // The comparisons are strict, so a box that just touches the border is kept: x from -20 to 0
  // passes, -20 to -1 does not.
  if (maxX < 0 || minX > viewport[2] || maxY < 0 || minY > viewport[3])
    return -1;
  // A box that projects to a point still gets drawn.
  return std::max(std::hypot(maxX - minX, maxY - minY), 1e-3f);
}

void GlCPULODCalculator::collect(const Camera &camera, GlSimpleEntity *entity,
                                 std::vector<Entry> &out) {
  if (!entity->isVisible())
    return;
  if (entity->asGraphComposite()) {
    out.push_back({entity, 1});
    return;
  }
  if (auto *composite = dynamic_cast<GlComposite *>(entity)) {
    // With an invalid box the children are still visited, since each of them may be listed on its
    // own account.
    const BoundingBox box = composite->getBoundingBox();
    // Skip a whole composite at once when it is off screen.
    if (box.isValid() && projectedSize(camera, box) < 0)
      return;
    for (GlSimpleEntity *child : composite->getSortedEntities())
      collect(camera, child, out);
    return;
  }
  const BoundingBox box = entity->getBoundingBox();
  if (!box.isValid()) {
    out.push_back({entity, 1});
    return;
  }
  const float size = projectedSize(camera, box);
  if (size > 0)
    out.push_back({entity, size});
}

std::vector<GlLODCalculator::Entry>
GlCPULODCalculator::compute(const Camera &camera, const std::vector<GlSimpleEntity *> &entities) {
  std::vector<Entry> out;
  for (GlSimpleEntity *entity : entities)
    collect(camera, entity, out);
  return out;
}

} // namespace dov
