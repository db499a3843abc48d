#ifndef DOVREL_OGL_GLSPHERE_H
#define DOVREL_OGL_GLSPHERE_H

#include "dovrel/core/Color.h"
#include "dovrel/core/Coord.h"
#include "dovrel/ogl/GlSimpleEntity.h"

#include <string>

namespace dov {

// A sphere, optionally textured with a texture of the GlTextureManager, modulated by its colour
// (white with the given alpha for a textured one). The texture is wrapped equirectangularly about
// the sphere's own z axis: t runs from the south pole (t = 0) to the north pole (t = 1), and s from
// 0 to 1 around the axis starting at the sphere's +y direction and turning towards -x, so that the
// texture's middle column (s = 0.5) faces -y. The sphere is drawn with the model transform
// translate(center) * rotate(rotX about x) * rotate(rotY about y) * rotate(rotZ about z), angles in
// degrees: a rotation of 90 degrees about z turns the middle column to +x and s = 0.75 to +y.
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
  // Slices and stacks of the mesh for a projected size in pixels.
  static int subdivisions(float lod);

  Coord center;
  float radius;
  std::string textureName;
  Color color;
  Coord rotation;
};

} // namespace dov

#endif
