#ifndef DOVREL_OGL_GLLODCALCULATOR_H
#define DOVREL_OGL_GLLODCALCULATOR_H

#include <vector>

namespace dov {

class Camera;
class GlSimpleEntity;

// What to draw of a layer, and at which level of detail. The scene calls `compute` once per layer
// per frame with the layer's top-level entities (composites are opened by the calculator).
class GlLODCalculator {
public:
  struct Entry {
    GlSimpleEntity *entity;
    // Projected size in pixels; entries are only produced for entities to draw (lod > 0).
    float lod;
  };

  virtual ~GlLODCalculator() = default;
  // Visible leaf entities in drawing order, those off screen left out.
  virtual std::vector<Entry> compute(const Camera &camera,
                                     const std::vector<GlSimpleEntity *> &entities) = 0;
};

} // namespace dov

#endif
