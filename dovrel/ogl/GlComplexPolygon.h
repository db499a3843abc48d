#ifndef DOVREL_OGL_GLCOMPLEXPOLYGON_H
#define DOVREL_OGL_GLCOMPLEXPOLYGON_H

#include "dovrel/core/Color.h"
#include "dovrel/core/Coord.h"
#include "dovrel/ogl/GlSimpleEntity.h"

#include <vector>

namespace dov {

// A polygon made of rings (outer boundaries and holes alike), filled with the even-odd rule: a
// point is inside when a ray from it crosses the rings an odd number of times. So a ring inside
// another is a hole, and separate outer rings are separate islands. Rings need not be closed (the
// last point joins the first) and need no particular orientation.
class GlComplexPolygon : public GlSimpleEntity {
public:
  using Ring = std::vector<Coord>;

  // Rings with fewer than three points are dropped.
  GlComplexPolygon(const std::vector<Ring> &rings, Color fillColor, Color outlineColor = Color(),
                   bool outlined = true, float outlineWidth = 1);
  ~GlComplexPolygon() override;

  const std::vector<Ring> &getPolygonSides() const { return rings; }
  const Color &getFillColor() const { return fillColor; }
  void setFillColor(const Color &color) { fillColor = color; }
  const Color &getOutlineColor() const { return outlineColor; }
  void setOutlineColor(const Color &color) { outlineColor = color; }
  bool getOutlined() const { return outlined; }
  void setOutlined(bool outlined) { this->outlined = outlined; }
  float getOutlineWidth() const { return outlineWidth; }
  void setOutlineWidth(float width) { outlineWidth = width; }
  void setFilled(bool filled) { this->filled = filled; }
  bool getFilled() const { return filled; }

  // Even-odd test in world x/y (z ignored).
  bool contains(float x, float y) const;

  void draw(float lod, Camera *camera) override;
  // Exact: the rectangle touches the filled area (a point pick: the pixel centre is inside).
  bool pickedBy(const Camera &camera, const ScreenRect &rect) override;

private:
  // Triangles of the even-odd fill, computed on first draw.
  void tessellate();

  std::vector<Ring> rings;
  Color fillColor;
  Color outlineColor;
  bool outlined;
  bool filled = true;
  float outlineWidth;
  std::vector<Coord> triangles;
  bool tessellated = false;
};

} // namespace dov

#endif
