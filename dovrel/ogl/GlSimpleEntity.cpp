/*
 * Keeps the links between an entity and the composites that hold it, and supplies the default
 * picking test. The parent list holds a composite at most once, and destruction walks it so that
 * each holder forgets the entity.
 */
#include "dovrel/ogl/GlSimpleEntity.h"

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlCPULODCalculator.h"
#include "dovrel/ogl/GlComposite.h"

#include <algorithm>
#include <cmath>

namespace dov {

GlSimpleEntity::~GlSimpleEntity() {
  // Copy: forget() edits the list through removeParent.
  const std::vector<GlComposite *> holders = parents;
  for (GlComposite *composite : holders)
    composite->forget(this);
}

bool GlSimpleEntity::pickedBy(const Camera &camera, const ScreenRect &rect) {
  const BoundingBox box = getBoundingBox();
  if (!box.isValid())
    return false;
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of corner choose max over min on x, y and z: corner 5 (binary 101) is max x,
    // min y, max z.
    const Coord world((corner & 1) ? box.max().x : box.min().x,
                      (corner & 2) ? box.max().y : box.min().y,
                      (corner & 4) ? box.max().z : box.min().z);
    const Coord screen = camera.worldTo2DViewport(world);
    minX = std::min(minX, screen.x);
    maxX = std::max(maxX, screen.x);
    minY = std::min(minY, screen.y);
    maxY = std::max(maxY, screen.y);
  }
  // The spans must overlap on both axes, and touching edges count. The projected corners can
  // enclose more than the shape itself, so a near miss may still be picked.
  return minX <= rect.right() && maxX >= rect.x && minY <= rect.bottom() && maxY >= rect.y;
}

void GlSimpleEntity::pickGraphElements(const Camera &, const ScreenRect &,
                                       std::vector<SelectedEntity> *,
                                       std::vector<SelectedEntity> *) {}

void GlSimpleEntity::addParent(GlComposite *composite) {
  if (std::find(parents.begin(), parents.end(), composite) == parents.end())
    parents.push_back(composite);
}

void GlSimpleEntity::removeParent(GlComposite *composite) {
  parents.erase(std::remove(parents.begin(), parents.end(), composite), parents.end());
}

} // namespace dov
