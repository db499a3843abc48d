#include "views/ZelvaneMapsView/scene/UsableCamera.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "dovrel/ogl/Camera.h"

namespace dov {

namespace {

// How many pixels one step of single precision may span at the camera's position. The web map's
// deepest zoom at the antimeridian needs about 16.
constexpr double kPixelsPerPositionStep = 64;

bool isFinite(const Coord &c) {
  return std::isfinite(c.getX()) && std::isfinite(c.getY()) && std::isfinite(c.getZ());
}

double largestMagnitude(const Coord &c) {
  return std::max({std::fabs(c.getX()), std::fabs(c.getY()), std::fabs(c.getZ())});
}

} // namespace

bool isUsableCamera(const Camera &camera, int width, int height) {
  if (!isFinite(camera.getCenter()) || !isFinite(camera.getEyes()) || !isFinite(camera.getUp())) {
    return false;
  }
  const Matrix4 transform = camera.getTransformMatrix();
  const bool finiteTransform = std::all_of(transform.m.begin(), transform.m.end(), [](double v) {
    return std::fabs(v) <= FLT_MAX;
  });
  if (!finiteTransform || !isFinite(camera.screenTo3DWorld(Coord(0, 0, 0))) ||
      !isFinite(camera.screenTo3DWorld(Coord(width, height, 0)))) {
    return false;
  }
  const double position =
      std::max(largestMagnitude(camera.getCenter()), largestMagnitude(camera.getEyes()));
  return position * FLT_EPSILON <= kPixelsPerPositionStep * camera.getPixelSize();
}

} // namespace dov
