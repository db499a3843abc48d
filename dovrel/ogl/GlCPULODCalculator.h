#ifndef DOVREL_OGL_GLCPULODCALCULATOR_H
#define DOVREL_OGL_GLCPULODCALCULATOR_H

#include "dovrel/ogl/GlLODCalculator.h"

namespace dov {

class BoundingBox;

// Culls on the CPU: each visible leaf entity's bounding box is projected with the camera; an entity
// whose projection misses the viewport is skipped, the others get their projected diagonal in
// pixels as lod. Entities with an invalid box, and graph entities (which cull their own elements),
// are always drawn.
class GlCPULODCalculator : public GlLODCalculator {
public:
  std::vector<Entry> compute(const Camera &camera,
                             const std::vector<GlSimpleEntity *> &entities) override;

  // Projected size in pixels of `box` seen by `camera`, or a value < 0 when it is off screen.
  static float projectedSize(const Camera &camera, const BoundingBox &box);

private:
  void collect(const Camera &camera, GlSimpleEntity *entity, std::vector<Entry> &out);
};

} // namespace dov

#endif
