/*
 * Derives a pixel size, a depth range and the GL matrices from eye, centre, up vector, zoom and
 * scene radius, and converts points between screen and world without inverting a matrix. Matrices
 * and conversions must agree: they share frameOf for the axes and the scale of getPixelSize, which
 * the 3D projection repeats for its near plane. Results are computed anew on each call, so nothing
 * needs updating after a setter or a move.
 */
#include "dovrel/ogl/Camera.h"

#include "dovrel/ogl/GlScene.h"

#include <QtGui/qopengl.h>

#include <algorithm>
#include <cmath>

namespace dov {

namespace {

struct Vec {
  double x, y, z;
};

Vec toVec(const Coord &c) { return {c.x, c.y, c.z}; }
Coord toCoord(const Vec &v) {
  return Coord(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}
Vec operator+(const Vec &a, const Vec &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(const Vec &a, const Vec &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(const Vec &a, double f) { return {a.x * f, a.y * f, a.z * f}; }
double dot(const Vec &a, const Vec &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(const Vec &a, const Vec &b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Vec &a) { return std::sqrt(dot(a, a)); }

// Rodrigues' rotation of v about the unit axis k.
Vec rotated(const Vec &v, const Vec &k, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return v * c + cross(k, v) * s + k * (dot(k, v) * (1 - c));
}

// The frame in doubles, shared by the projections and the conversions.
struct Frame {
  Vec right, up, forward;
};

// Builds perpendicular unit axes. With the eyes at (0, 0, 10), the centre at the origin and up (0,
// 1, 0), forward is (0, 0, -1), right (1, 0, 0) and up (0, 1, 0). Eyes on the centre look down -z.
Frame frameOf(const Coord &center, const Coord &eyes, const Coord &up) {
  Frame frame;
  Vec forward = toVec(center) - toVec(eyes);
  double len = length(forward);
  frame.forward = len > 0 ? forward * (1 / len) : Vec{0, 0, -1};
  Vec right = cross(frame.forward, toVec(up));
  len = length(right);
  if (!(len > 1e-12)) {
    // Up along the view: any perpendicular direction will do as screen-up.
    const Vec fallback = std::fabs(frame.forward.y) < 0.9 ? Vec{0, 1, 0} : Vec{1, 0, 0};
    right = cross(frame.forward, fallback);
    len = length(right);
  }
  frame.right = right * (1 / len);
  frame.up = cross(frame.right, frame.forward);
  return frame;
}

} // namespace

Camera::Camera(GlScene *scene, bool d3) : scene(scene), d3(d3) {}

Camera::Camera(GlScene *scene, Coord center, Coord eyes, Coord up, double zoomFactor,
               double sceneRadius, bool d3)
    : scene(scene), center(center), eyes(eyes), up(up), d3(d3) {
  setZoomFactor(zoomFactor);
  setSceneRadius(sceneRadius);
}

// Zero, negative and non-finite values are ignored, because the zoom is a divisor in the pixel
// size.
void Camera::setZoomFactor(double value) {
  if (std::isfinite(value) && value > 0)
    zoomFactor = value;
}

void Camera::setSceneRadius(double radius, const BoundingBox &box) {
  if (std::isfinite(radius) && radius > 0)
    sceneRadius = radius;
  sceneBox = box;
}

// Sides of at least 1 keep the divisions by them valid, also without a scene.
std::array<int, 4> Camera::getViewport() const {
  if (scene) {
    std::array<int, 4> viewport = scene->getViewport();
    viewport[2] = std::max(viewport[2], 1);
    viewport[3] = std::max(viewport[3], 1);
    return viewport;
  }
  return {0, 0, 1, 1};
}

// World units covered by one pixel, in 3D at the depth of the centre. With a shorter side of 500
// and zoom 1, a 2D scene radius of 100 gives 0.2, and a 3D eye distance of 100 gives 0.1.
double Camera::getPixelSize() const {
  const std::array<int, 4> viewport = getViewport();
  const double shorter = std::min(viewport[2], viewport[3]);
  if (d3)
    return length(toVec(eyes) - toVec(center)) / (2 * zoomFactor * shorter);
  return sceneRadius / (zoomFactor * shorter);
}

void Camera::getFrame(Coord &right, Coord &screenUp, Coord &forward) const {
  const Frame frame = frameOf(center, eyes, up);
  right = toCoord(frame.right);
  screenUp = toCoord(frame.up);
  forward = toCoord(frame.forward);
}

void Camera::depthRange(double &nearDistance, double &farDistance) const {
  const std::array<int, 4> viewport = getViewport();
  const double distance = length(toVec(eyes) - toVec(center));
  const double visible = getPixelSize() * std::max(viewport[2], viewport[3]);
  double reach = std::max({10 * sceneRadius, 2 * distance, 4 * visible, 1.0});
  if (sceneBox.isValid())
    reach = std::max(reach, 2.0 * sceneBox.min().dist(sceneBox.max()));
  farDistance = distance + reach;
  // With distance 10 and reach 100, the 2D range is -90 to 110, since a parallel projection may
  // start behind the eye. A perspective one may not, so near becomes 0.1 in 3D, or 1e-3 when eye
  // and centre coincide.
  nearDistance = d3 ? std::max(distance - reach, distance * 0.01) : distance - reach;
  if (d3 && !(nearDistance > 0))
    nearDistance = 1e-3;
}

Matrix4 Camera::getProjectionMatrix() const {
  const std::array<int, 4> viewport = getViewport();
  double nearDistance, farDistance;
  depthRange(nearDistance, farDistance);
  const double shorter = std::min(viewport[2], viewport[3]);
  Matrix4 p;
  if (d3) {
    // Half sizes of the near plane: a pixel there measures near / (2 * zoom * shorter).
    const double pixel = nearDistance / (2 * zoomFactor * shorter);
    const double halfWidth = viewport[2] / 2.0 * pixel, halfHeight = viewport[3] / 2.0 * pixel;
    // The near distance cancels out, so the depth range does not change the scale: at zoom 1 an
    // 800 by 400 viewport gives 2 here and 4 below.
    p(0, 0) = nearDistance / halfWidth;
    p(1, 1) = nearDistance / halfHeight;
    p(2, 2) = -(farDistance + nearDistance) / (farDistance - nearDistance);
    p(2, 3) = -2 * farDistance * nearDistance / (farDistance - nearDistance);
    p(3, 2) = -1;
  } else {
    const double pixel = getPixelSize();
    const double halfWidth = viewport[2] / 2.0 * pixel, halfHeight = viewport[3] / 2.0 * pixel;
    p(0, 0) = 1 / halfWidth;
    p(1, 1) = 1 / halfHeight;
    p(2, 2) = -2 / (farDistance - nearDistance);
    p(2, 3) = -(farDistance + nearDistance) / (farDistance - nearDistance);
    p(3, 3) = 1;
  }
  return p;
}

Matrix4 Camera::getModelviewMatrix() const {
  const Frame frame = frameOf(center, eyes, up);
  const Vec eye = toVec(eyes);
  Matrix4 m = Matrix4::identity();
  // GL looks down -z in eye space, hence the negated forward row; the last column moves the eye to
  // the origin.
  const Vec rows[3] = {frame.right, frame.up, frame.forward * -1};
  for (int row = 0; row < 3; ++row) {
    m(row, 0) = rows[row].x;
    m(row, 1) = rows[row].y;
    m(row, 2) = rows[row].z;
    m(row, 3) = -dot(rows[row], eye);
  }
  return m;
}

Matrix4 Camera::getTransformMatrix() const { return getProjectionMatrix() * getModelviewMatrix(); }

void Camera::initGl() const {
  const std::array<int, 4> viewport = getViewport();
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(getProjectionMatrix().data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(getModelviewMatrix().data());
}

// Screen y runs down from the top left corner, and screen z is the distance from the centre's
// plane towards the eye. In 2D, with a 200 by 100 viewport and a pixel size of 0.5, (150, 25, 0)
// lies 25 units right of the centre and 12.5 above it.
Coord Camera::screenTo3DWorld(const Coord &screen) const {
  const std::array<int, 4> viewport = getViewport();
  const Frame frame = frameOf(center, eyes, up);
  const double dx = screen.x - viewport[2] / 2.0;
  const double dy = viewport[3] / 2.0 - screen.y;
  const double distance = length(toVec(eyes) - toVec(center));
  const double depth = distance - screen.z;
  double pixel = getPixelSize();
  if (d3 && distance > 0)
    pixel *= depth / distance;
  const Vec onAxis = toVec(eyes) + frame.forward * depth;
  return toCoord(onAxis + frame.right * (dx * pixel) + frame.up * (dy * pixel));
}

// Undoes screenTo3DWorld for points in front of the eye, z included, so a point can be projected,
// shifted in pixels and converted back at its own depth.
Coord Camera::worldTo2DViewport(const Coord &world) const {
  const std::array<int, 4> viewport = getViewport();
  const Frame frame = frameOf(center, eyes, up);
  const Vec v = toVec(world) - toVec(eyes);
  const double depth = dot(v, frame.forward);
  const double distance = length(toVec(eyes) - toVec(center));
  double pixel = getPixelSize();
  if (d3 && distance > 0)
    // Points at or behind the eye project as if just in front of it.
    pixel *= std::max(depth, distance * 1e-6) / distance;
  const double dx = dot(v, frame.right) / pixel;
  const double dy = dot(v, frame.up) / pixel;
  return Coord(static_cast<float>(viewport[2] / 2.0 + dx),
               static_cast<float>(viewport[3] / 2.0 - dy), static_cast<float>(distance - depth));
}

void Camera::move(float distance) {
  const Vec step = frameOf(center, eyes, up).forward * distance;
  eyes = toCoord(toVec(eyes) + step);
  center = toCoord(toVec(center) + step);
}

// Orbits the eyes around the centre by an angle in radians; the axis is given in screen terms, x
// right, y up, z towards the viewer. Turning `up` along with them keeps the view from flipping
// when it passes over a pole. A zero axis changes nothing.
void Camera::rotate(float angle, float x, float y, float z) {
  const Frame frame = frameOf(center, eyes, up);
  Vec axis = frame.right * x + frame.up * y + frame.forward * -z;
  const double len = length(axis);
  if (!(len > 0))
    return;
  axis = axis * (1 / len);
  const Vec offset = rotated(toVec(eyes) - toVec(center), axis, angle);
  eyes = toCoord(toVec(center) + offset);
  up = toCoord(rotated(toVec(up), axis, angle));
}

void Camera::strafeLeftRight(float distance) {
  const Vec step = frameOf(center, eyes, up).right * distance;
  eyes = toCoord(toVec(eyes) + step);
  center = toCoord(toVec(center) + step);
}

void Camera::strafeUpDown(float distance) {
  const Vec step = frameOf(center, eyes, up).up * distance;
  eyes = toCoord(toVec(eyes) + step);
  center = toCoord(toVec(center) + step);
}

// Exact comparison, so even a tiny change of a stored value counts. The scene box is left out; it
// only affects the depth range.
bool Camera::operator==(const Camera &o) const {
  return scene == o.scene && center == o.center && eyes == o.eyes && up == o.up &&
         zoomFactor == o.zoomFactor && sceneRadius == o.sceneRadius && d3 == o.d3;
}

} // namespace dov
