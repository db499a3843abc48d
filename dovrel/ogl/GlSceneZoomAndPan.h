#ifndef DOVREL_OGL_GLSCENEZOOMANDPAN_H
#define DOVREL_OGL_GLSCENEZOOMANDPAN_H

#include "dovrel/core/BoundingBox.h"
#include "dovrel/core/Coord.h"

#include <string>

namespace dov {

class Camera;
class GlScene;

// Moves the camera of one layer from where it is to a view that fits `box`, in
// `nbAnimationSteps` steps. With `optimalPath` the centre and the visible size follow the smooth
// and efficient path of van Wijk and Nuij, `p` being that method's rho squared; otherwise both are
// interpolated linearly. The last step leaves the box exactly filling the viewport along its
// limiting axis, centred (the box is measured along the camera's right and up directions).
class GlSceneZoomAndPan {
public:
  GlSceneZoomAndPan(GlScene *scene, const BoundingBox &box, const std::string &layerName = "Main",
                    int nbAnimationSteps = 50, bool optimalPath = true,
                    double p = 1.2649110640673518);
  virtual ~GlSceneZoomAndPan() = default;

  int getNbAnimationsStep() const { return nbAnimationSteps; }
  void setNbAnimationSteps(int steps);
  // Places the camera at step `animationStep` of the path: 0 is the start, getNbAnimationsStep()
  // the fit. Does nothing when the layer does not exist or the box is invalid.
  virtual void zoomAndPanAnimationStep(int animationStep);

private:
  // Pixel size at path parameter t in [0, 1], and the centre.
  void pathAt(double t, Coord &center, double &pixelSize) const;
  void applyTo(Camera &camera, const Coord &center, double pixelSize) const;

  GlScene *scene;
  std::string layerName;
  int nbAnimationSteps;
  bool optimalPath;
  double rho;
  bool usable = false;
  Coord startCenter;
  Coord endCenter;
  double startPixelSize = 1;
  double endPixelSize = 1;
  // Viewport width in pixels when the path was planned.
  double viewWidth = 1;
  // van Wijk-Nuij path: total length S and the constants r0, u1.
  double pathLength = 0;
  double r0 = 0;
  double u1 = 0;
};

} // namespace dov

#endif
