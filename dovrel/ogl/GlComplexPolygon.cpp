#include "dovrel/ogl/GlComplexPolygon.h"

#include "dovrel/ogl/Camera.h"

#include <QtGui/qopengl.h>

#include <algorithm>
#include <cmath>

namespace dov {

namespace {

// Whether the segment (ax, ay)-(bx, by) meets the rectangle.
bool segmentMeetsRect(float ax, float ay, float bx, float by, const ScreenRect &rect) {
  if (rect.contains(ax, ay) || rect.contains(bx, by))
    return true;
  // Liang-Barsky clipping of the segment against the rectangle.
  float t0 = 0, t1 = 1;
  const float dx = bx - ax, dy = by - ay;
  const float p[4] = {-dx, dx, -dy, dy};
  const float q[4] = {ax - rect.x, rect.right() - ax, ay - rect.y, rect.bottom() - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const float t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1)
      return false;
  }
  return true;
}

} // namespace

GlComplexPolygon::GlComplexPolygon(const std::vector<Ring> &sides, Color fill, Color outline,
                                   bool outlined, float outlineWidth)
    : fillColor(fill), outlineColor(outline), outlined(outlined), outlineWidth(outlineWidth) {
  for (const Ring &ring : sides) {
    Ring kept = ring;
    // A closing point equal to the first adds nothing.
    if (kept.size() > 1 && kept.front() == kept.back())
      kept.pop_back();
    if (kept.size() >= 3) {
      for (const Coord &c : kept)
        boundingBox.expand(c);
      rings.push_back(std::move(kept));
    }
  }
}

GlComplexPolygon::~GlComplexPolygon() = default;

bool GlComplexPolygon::contains(float x, float y) const {
  bool inside = false;
  for (const Ring &ring : rings) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Coord &a = ring[i], &b = ring[j];
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
  }
  return inside;
}

void GlComplexPolygon::tessellate() {
  // Fan triangles from one pivot over every ring edge: a point is covered by an odd number of them
  // exactly when it is inside under the even-odd rule, which the stencil pass counts. Any pivot
  // on the polygon's plane will do; the box centre keeps the triangles small (no overlap at all
  // for shapes that are star-shaped around it), which is what the rasteriser pays for.
  triangles.clear();
  if (rings.empty())
    return;
  const Coord pivot(boundingBox.center().x, boundingBox.center().y, rings.front().front().z);
  for (const Ring &ring : rings)
    for (std::size_t i = 0; i < ring.size(); ++i) {
      triangles.push_back(pivot);
      triangles.push_back(ring[i]);
      triangles.push_back(ring[(i + 1) % ring.size()]);
    }
  tessellated = true;
}

void GlComplexPolygon::draw(float, Camera *) {
  if (rings.empty())
    return;
  if (!tessellated)
    tessellate();
  glEnableClientState(GL_VERTEX_ARRAY);
  if (filled && fillColor.a > 0) {
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    glVertexPointer(3, GL_FLOAT, sizeof(Coord), triangles.data());
    const GLsizei count = static_cast<GLsizei>(triangles.size());
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Push the fill back so that outlines and what lies on the polygon win the depth test.
    glPolygonOffset(1, 1);
    if (stencilBits > 0) {
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xFF);
      // Pass 1: count coverage parity in the stencil, drawing nothing.
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glDepthMask(GL_FALSE);
      glStencilFunc(GL_ALWAYS, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
      glDrawArrays(GL_TRIANGLES, 0, count);
      // Pass 2: paint where the parity is odd, resetting the stencil on the way.
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glDepthMask(GL_TRUE);
      glStencilFunc(GL_NOTEQUAL, 0, 0xFF);
      glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
      glColor4ub(fillColor.r, fillColor.g, fillColor.b, fillColor.a);
      glDrawArrays(GL_TRIANGLES, 0, count);
      glDisable(GL_STENCIL_TEST);
    } else {
      // Without a stencil buffer only the outer ring can be filled, as a plain fan.
      glColor4ub(fillColor.r, fillColor.g, fillColor.b, fillColor.a);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(rings.front().size() * 3));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (outlined && outlineColor.a > 0) {
    glLineWidth(std::max(outlineWidth, 1.f));
    glColor4ub(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
    for (const Ring &ring : rings) {
      glVertexPointer(3, GL_FLOAT, sizeof(Coord), ring.data());
      glDrawArrays(GL_LINE_LOOP, 0, static_cast<GLsizei>(ring.size()));
    }
    glLineWidth(1);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}

bool GlComplexPolygon::pickedBy(const Camera &camera, const ScreenRect &rect) {
  if (rings.empty())
    return false;
  // The rectangle meets the filled area when it holds a piece of the boundary, or else when it
  // lies wholly inside, which its centre tells.
  const Coord a = camera.screenTo3DWorld(Coord(rect.centerX(), rect.centerY(), 0));
  const Coord b = camera.screenTo3DWorld(Coord(rect.centerX(), rect.centerY(), -1));
  const float planeZ = rings.front().front().z;
  if (std::fabs(b.z - a.z) > 1e-12f) {
    const float t = (planeZ - a.z) / (b.z - a.z);
    const Coord hit = a + (b - a) * t;
    if (contains(hit.x, hit.y))
      return true;
  }
  if (rect.width <= 1 && rect.height <= 1)
    // A point pick is decided by the pixel centre alone.
    return false;
  for (const Ring &ring : rings) {
    Coord previous = camera.worldTo2DViewport(ring.back());
    for (const Coord &vertex : ring) {
      const Coord current = camera.worldTo2DViewport(vertex);
      if (segmentMeetsRect(previous.x, previous.y, current.x, current.y, rect))
        return true;
      previous = current;
    }
  }
  return false;
}

} // namespace dov
