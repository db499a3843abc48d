/*
 * Draws a sphere as horizontal triangle strips rebuilt on every call, and picks it by the distance
 * from its centre to a line of sight. The constructors store the box that the base class reports,
 * while the mesh is made around the origin and placed by the modelview matrix. The projected size
 * passed to draw sets how fine the mesh is.
 */
#include "dovrel/ogl/GlSphere.h"

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlTextureManager.h"

#include <QtGui/qopengl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dov {

namespace {

constexpr double pi = 3.141592653589793;

BoundingBox sphereBox(const Coord &center, float radius) {
  const Coord half(radius, radius, radius);
  return BoundingBox(center - half, center + half);
}

} // namespace

// Clamping comes before the narrowing cast, which would otherwise wrap: an alpha of 300 would
// become 44 instead of 255.
GlSphere::GlSphere(const Coord &center, float radius, const std::string &textureName, int alpha,
                   float rotX, float rotY, float rotZ)
    : center(center), radius(radius), textureName(textureName),
      color(255, 255, 255, static_cast<unsigned char>(std::clamp(alpha, 0, 255))),
      rotation(rotX, rotY, rotZ) {
  boundingBox = sphereBox(center, radius);
}

GlSphere::GlSphere(const Coord &center, float radius, const Color &color, float rotX, float rotY,
                   float rotZ)
    : center(center), radius(radius), color(color), rotation(rotX, rotY, rotZ) {
  boundingBox = sphereBox(center, radius);
}

// A size of 100 pixels gives 39 slices, and draw then uses 19 stacks. A size of 20 gives 7, raised
// to 12, and the stacks are held at 8.
int GlSphere::subdivisions(float lod) {
  // About one facet edge every 8 pixels of the outline, within sensible bounds.
  return std::clamp(static_cast<int>(lod * pi / 8), 12, 128);
}

void GlSphere::draw(float lod, Camera *) {
  // An empty name is not looked up. When activation fails, the sphere is still drawn, in its plain
  // colour.
  const bool textured = !textureName.empty() &&
                        GlTextureManager::getInst().activateTexture(textureName);
  if (textured)
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4ub(color.r, color.g, color.b, color.a);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(center.x, center.y, center.z);
  // The last matrix call acts first on a vertex, so the sphere turns about z, then y, then x, and
  // is moved last.
  glRotatef(rotation.x, 1, 0, 0);
  glRotatef(rotation.y, 0, 1, 0);
  glRotatef(rotation.z, 0, 0, 1);

  const int slices = subdivisions(lod), stacks = std::max(slices / 2, 8);
  std::vector<float> vertices, texCoords;
  vertices.reserve(static_cast<std::size_t>(slices + 1) * 6);
  texCoords.reserve(static_cast<std::size_t>(slices + 1) * 4);
  glEnableClientState(GL_VERTEX_ARRAY);
  if (textured)
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  for (int stack = 0; stack < stacks; ++stack) {
    vertices.clear();
    texCoords.clear();
    // The closing slice repeats the first meridian with s = 1. Without it the last facet would run
    // the texture backwards from near 1 to 0.
    for (int slice = 0; slice <= slices; ++slice) {
      const double s = double(slice) / slices;
      // Azimuth from +x: +y at s = 0, then towards -x.
      const double azimuth = pi / 2 + 2 * pi * s;
      // Each slice adds one vertex on the upper ring (k = 0) and one on the lower (k = 1), the
      // zigzag order a triangle strip needs. Stack 0 starts at the north pole, where t = 1 and z =
      // radius.
      for (int k = 0; k < 2; ++k) {
        const double t = 1 - double(stack + k) / stacks;
        const double polar = (1 - t) * pi;
        vertices.push_back(static_cast<float>(radius * std::sin(polar) * std::cos(azimuth)));
        vertices.push_back(static_cast<float>(radius * std::sin(polar) * std::sin(azimuth)));
        vertices.push_back(static_cast<float>(radius * std::cos(polar)));
        texCoords.push_back(static_cast<float>(s));
        texCoords.push_back(static_cast<float>(t));
      }
    }
    // GL reads the vectors' own memory, so the pointers are set once the strip is filled, and the
    // vectors stay untouched until it is drawn.
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    if (textured)
      glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices.size() / 3));
  }
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopMatrix();
  if (textured)
    GlTextureManager::getInst().desactivateTexture();
}

bool GlSphere::pickedBy(const Camera &camera, const ScreenRect &rect) {
  // The point of the rectangle nearest to the sphere's projected centre decides.
  const Coord projected = camera.worldTo2DViewport(center);
  const float px = std::clamp(projected.x, rect.x, rect.right());
  const float py = std::clamp(projected.y, rect.y, rect.bottom());
  // Two depths at the same pixel give two points on its line of sight.
  const Coord a = camera.screenTo3DWorld(Coord(px, py, 0));
  const Coord b = camera.screenTo3DWorld(Coord(px, py, -1));
  const Coord direction = b - a;
  const float length = direction.norm();
  // Written as a negation so that a NaN length is rejected too.
  if (!(length > 0))
    return false;
  // Distance from the centre to the ray's line.
  const float distance = (center - a).cross(direction).norm() / length;
  // The cross product's norm over the direction's length is the perpendicular distance: an offset
  // of (3, 4, 0) and a direction of (2, 0, 0) give 8 / 2 = 4.
  return distance <= radius;
}

} // namespace dov
