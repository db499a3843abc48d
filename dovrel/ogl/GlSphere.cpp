#include "dovrel/ogl/GlSphere.h"

namespace dov {

GlSphere::GlSphere(const Coord &center, float radius, const std::string &textureName, int alpha,
                   float rotX, float rotY, float rotZ)
    : center(center), radius(radius), textureName(textureName),
      color(255, 255, 255, static_cast<unsigned char>(alpha)), rotation(rotX, rotY, rotZ) {
  boundingBox = BoundingBox(center - Coord(radius, radius, radius),
                            center + Coord(radius, radius, radius));
}

GlSphere::GlSphere(const Coord &center, float radius, const Color &color, float rotX, float rotY,
                   float rotZ)
    : center(center), radius(radius), color(color), rotation(rotX, rotY, rotZ) {
  boundingBox = BoundingBox(center - Coord(radius, radius, radius),
                            center + Coord(radius, radius, radius));
}

void GlSphere::draw(float, Camera *) {}

bool GlSphere::pickedBy(const Camera &camera, const ScreenRect &rect) {
  return GlSimpleEntity::pickedBy(camera, rect);
}

} // namespace dov
