/*
 * Animates a layer's camera from its present view to one that frames a given box. The constructor
 * measures both ends as a centre and a pixel size, the world units covered by one pixel, and
 * prepares the path; each step then evaluates that path and writes it to the camera. The path is
 * either a straight interpolation or the curve of van Wijk and Nuij, which zooms out while it
 * travels far.
 */
#include "dovrel/ogl/GlSceneZoomAndPan.h"

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlScene.h"

#include <algorithm>
#include <cmath>

namespace dov {

GlSceneZoomAndPan::GlSceneZoomAndPan(GlScene *scene, const BoundingBox &box,
                                     const std::string &layerName, int nbAnimationSteps,
                                     bool optimalPath, double p)
    : scene(scene), layerName(layerName), nbAnimationSteps(std::max(nbAnimationSteps, 1)),
      optimalPath(optimalPath), rho(std::sqrt(p > 0 && std::isfinite(p) ? p : 1.6)) {
  GlLayer *layer = scene ? scene->getLayer(layerName) : nullptr;
  if (!layer || !box.isValid())
    return;
  const Camera &camera = layer->getCamera();
  const std::array<int, 4> viewport = camera.getViewport();
  Coord right, screenUp, forward;
  camera.getFrame(right, screenUp, forward);
  // The box's extent on screen axes: its corners projected on the camera's right and up.
  float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
  // The three bits of the counter pick max or min per axis: corner 5, binary 101, is max x, min y,
  // max z.
  for (int corner = 0; corner < 8; ++corner) {
    const Coord c((corner & 1) ? box.max().x : box.min().x, (corner & 2) ? box.max().y : box.min().y,
                  (corner & 4) ? box.max().z : box.min().z);
    minX = std::min(minX, c.dot(right));
    maxX = std::max(maxX, c.dot(right));
    minY = std::min(minY, c.dot(screenUp));
    maxY = std::max(maxY, c.dot(screenUp));
  }
  startCenter = camera.getCenter();
  startPixelSize = camera.getPixelSize();
  endCenter = box.center();
  // The larger ratio wins so that both sides fit: an extent of 200 by 50 in a 100 by 100 viewport
  // needs max(2, 0.5) = 2.
  endPixelSize = std::max(double(maxX - minX) / viewport[2], double(maxY - minY) / viewport[3]);
  // A box without extent on screen gives 0; the animation then only pans.
  if (!(endPixelSize > 0) || !std::isfinite(endPixelSize))
    endPixelSize = startPixelSize;
  if (!(startPixelSize > 0) || !std::isfinite(startPixelSize))
    startPixelSize = endPixelSize;
  usable = endPixelSize > 0 && std::isfinite(endPixelSize);
  if (!usable || !optimalPath)
    return;

  // Widths in the sense of van Wijk and Nuij: the visible width in world units.
  viewWidth = viewport[2];
  const double w0 = startPixelSize * viewWidth, w1 = endPixelSize * viewWidth;
  u1 = startCenter.dist(endCenter);
  const double rho2 = rho * rho, rho4 = rho2 * rho2;
  // Dividing by a distance near zero would break the formulas below, so this case is a pure zoom.
  if (u1 < 1e-9 * std::max(w0, w1)) {
    u1 = 0;
    pathLength = std::fabs(std::log(w1 / w0)) / rho;
    return;
  }
  const double b0 = (w1 * w1 - w0 * w0 + rho4 * u1 * u1) / (2 * w0 * rho2 * u1);
  const double b1 = (w1 * w1 - w0 * w0 - rho4 * u1 * u1) / (2 * w1 * rho2 * u1);
  // With both widths 100, a distance of 125 and rho squared 1.6, b0 is 1 and b1 is -1, so r0 is
  // about -0.88 and r1 0.88. Halfway along, the visible width peaks at about 141.
  r0 = std::log(-b0 + std::sqrt(b0 * b0 + 1));
  const double r1 = std::log(-b1 + std::sqrt(b1 * b1 + 1));
  pathLength = (r1 - r0) / rho;
  // Rounding can make a logarithm's argument 0 on extreme paths; the straight interpolation takes
  // over.
  if (!std::isfinite(pathLength))
    optimalPath = false;
}

void GlSceneZoomAndPan::setNbAnimationSteps(int steps) { nbAnimationSteps = std::max(steps, 1); }

void GlSceneZoomAndPan::pathAt(double t, Coord &center, double &pixelSize) const {
  if (!optimalPath) {
    center = startCenter + (endCenter - startCenter) * static_cast<float>(t);
    pixelSize = startPixelSize + (endPixelSize - startPixelSize) * t;
    return;
  }
  const double s = pathLength * t;
  if (u1 == 0) {
    center = startCenter;
    // The exponent is the logarithm of the size ratio times t, so going from 1 to 4 passes 2 at
    // half time.
    const double k = endPixelSize >= startPixelSize ? 1 : -1;
    pixelSize = startPixelSize * std::exp(k * rho * s);
    return;
  }
  const double w0 = startPixelSize * viewWidth;
  const double rho2 = rho * rho;
  // This is the distance travelled along the line between the centres: 0 at the start, u1 at the
  // end.
  const double u = w0 / rho2 * (std::cosh(r0) * std::tanh(rho * s + r0) - std::sinh(r0));
  center = startCenter + (endCenter - startCenter) * static_cast<float>(u / u1);
  pixelSize = w0 * std::cosh(r0) / std::cosh(rho * s + r0) / viewWidth;
}

void GlSceneZoomAndPan::applyTo(Camera &camera, const Coord &center, double pixelSize) const {
  const std::array<int, 4> viewport = camera.getViewport();
  const double shorter = std::min(viewport[2], viewport[3]);
  // The offset is read before the centre moves, so the viewing direction is kept.
  Coord offset = camera.getEyes() - camera.getCenter();
  if (!(offset.norm() > 0))
    offset = Coord(0, 0, 1);
  camera.setCenter(center);
  if (camera.is3D()) {
    // A 3D camera changes size by moving: zoom 0.5, a shorter side of 100 and pixel size 2 put the
    // eyes 200 away. A 2D camera keeps its eye offset and changes its zoom instead.
    const double distance = 2 * camera.getZoomFactor() * shorter * pixelSize;
    camera.setEyes(center + offset * static_cast<float>(distance / offset.norm()));
  } else {
    camera.setEyes(center + offset);
    camera.setZoomFactor(camera.getSceneRadius() / (pixelSize * shorter));
  }
}

void GlSceneZoomAndPan::zoomAndPanAnimationStep(int animationStep) {
  // The layer is looked up anew at each step, so one removed or replaced meanwhile is not touched
  // through an old pointer.
  GlLayer *layer = scene ? scene->getLayer(layerName) : nullptr;
  if (!usable || !layer)
    return;
  const int step = std::clamp(animationStep, 0, nbAnimationSteps);
  Coord center;
  double pixelSize;
  // The last step takes the stored end values, free of the path's rounding.
  if (step == nbAnimationSteps) {
    center = endCenter;
    pixelSize = endPixelSize;
  } else {
    pathAt(double(step) / nbAnimationSteps, center, pixelSize);
  }
  applyTo(layer->getCamera(), center, pixelSize);
}

} // namespace dov
