#ifndef DOVREL_OGL_GLSPHERE_H
#define DOVREL_OGL_GLSPHERE_H

#include "dovrel/core/Color.h"
#include "dovrel/core/Coord.h"
#include "dovrel/ogl/GlSimpleEntity.h"

#include <string>

namespace dov {

// A sphere, optionally textured with a texture of the GlTextureManager. The texture is wrapped
// equirectangularly: s runs with the longitude from -180 to 180 degrees, t from the south pole
// (t = 0) to the north pole (t = 1) of the sphere's own z axis. Before drawing, the sphere is
// rotated about x, then y, then z by the given angles in degrees.
class GlSphere : public GlSimpleEntity {
public:
  GlSphere(const Coord &center, float radius, const std::string &textureName = "",
           int alpha = 255, float rotX = 0, float rotY = 0, float rotZ = 0);
  // An untextured sphere of one colour.
  GlSphere(const Coord &center, float radius, const Color &color, float rotX = 0, float rotY = 0,
           float rotZ = 0);

  const Coord &getCenter() const { return center; }
  float getRadius() const { return radius; }
  const std::string &getTexture() const { return textureName; }
  void setTexture(const std::string &name) { textureName = name; }
  const Color &getColor() const { return color; }
  void setColor(const Color &color) { this->color = color; }
  const Coord &getRotation() const { return rotation; }

  void draw(float lod, Camera *camera) override;
  // Exact: the rectangle touches the sphere's outline on screen.
  bool pickedBy(const Camera &camera, const ScreenRect &rect) override;

private:
  Coord center;
  float radius;
  std::string textureName;
  Color color;
  Coord rotation;
};

} // namespace dov

#endif
