#include "dovrel/ogl/GlComplexPolygon.h"

namespace dov {

GlComplexPolygon::GlComplexPolygon(const std::vector<Ring> &sides, Color fill, Color outline,
                                   bool outlined, float outlineWidth)
    : fillColor(fill), outlineColor(outline), outlined(outlined), outlineWidth(outlineWidth) {
  for (const Ring &ring : sides)
    if (ring.size() >= 3) {
      rings.push_back(ring);
      for (const Coord &c : ring)
        boundingBox.expand(c);
    }
}

GlComplexPolygon::~GlComplexPolygon() = default;

bool GlComplexPolygon::contains(float, float) const { return false; }

void GlComplexPolygon::draw(float, Camera *) {}

bool GlComplexPolygon::pickedBy(const Camera &camera, const ScreenRect &rect) {
  return GlSimpleEntity::pickedBy(camera, rect);
}

void GlComplexPolygon::tessellate() {}

} // namespace dov
