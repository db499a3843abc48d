#ifndef DOVREL_OGL_CAMERA_H
#define DOVREL_OGL_CAMERA_H

#include "dovrel/core/BoundingBox.h"
#include "dovrel/core/Coord.h"
#include "dovrel/ogl/Matrix4.h"

#include <array>

namespace dov {

class GlScene;

// A look-at camera: the eye sits at `eyes`, looks at `center`, and `up` points to the top of the
// screen. Cameras are values: copying one copies its scene pointer too.
//
// Projection. Let s be the shorter side of the scene's viewport in pixels and d the distance from
// the eyes to the centre. The size of one pixel, in world units, on the plane through the centre
// facing the camera is
//   2D (orthographic):  sceneRadius / (zoomFactor * s)
//   3D (perspective):   d / (2 * zoomFactor * s)
// so a 2D camera shows sceneRadius / zoomFactor world units across the shorter side whatever its
// distance, and a 3D camera has a fixed field of view (tan(half angle) = 1 / (4 * zoomFactor)
// across the shorter side) and shows more as the eye moves back. Both projections agree exactly on
// that centre plane, which is what GlSceneZoomAndPan fits.
//
// Screen coordinates (screenTo3DWorld, worldTo2DViewport, GlScene::zoomXY, picking): pixels of the
// scene's viewport, origin at its top-left corner, x to the right, y downwards; (0, 0) is the
// top-left corner of the top-left pixel and (width, height) the bottom-right corner of the viewport.
// Screen z is the signed distance from the centre plane along the viewing direction, positive
// towards the eye: screen z = 0 is the centre plane.
//
// A camera without a scene uses a 1 x 1 viewport.
class Camera {
public:
  explicit Camera(GlScene *scene = nullptr, bool d3 = true);
  Camera(GlScene *scene, Coord center, Coord eyes, Coord up, double zoomFactor = 0.5,
         double sceneRadius = 10, bool d3 = true);

  GlScene *getScene() const { return scene; }
  void setScene(GlScene *scene) { this->scene = scene; }
  bool is3D() const { return d3; }
  void set3D(bool d3) { this->d3 = d3; }

  const Coord &getCenter() const { return center; }
  const Coord &getEyes() const { return eyes; }
  const Coord &getUp() const { return up; }
  void setCenter(const Coord &center) { this->center = center; }
  void setEyes(const Coord &eyes) { this->eyes = eyes; }
  void setUp(const Coord &up) { this->up = up; }
  double getZoomFactor() const { return zoomFactor; }
  // Values <= 0 or not finite are ignored.
  void setZoomFactor(double zoomFactor);
  double getSceneRadius() const { return sceneRadius; }
  // `sceneBox` (kept as given, possibly invalid) records what the radius was computed from.
  // Radii <= 0 or not finite are ignored.
  void setSceneRadius(double sceneRadius, const BoundingBox &sceneBox = BoundingBox());
  const BoundingBox &getBoundingBox() const { return sceneBox; }

  // The scene's viewport (x, y from the bottom-left of the GL window, width, height).
  std::array<int, 4> getViewport() const;
  // World units per pixel on the centre plane (see above).
  double getPixelSize() const;

  // Orthonormal frame of the view: right, screen-up, and the viewing direction (eye to centre).
  // A degenerate camera (eye on the centre, up along the view) still gets some valid frame.
  void getFrame(Coord &right, Coord &screenUp, Coord &forward) const;

  Matrix4 getProjectionMatrix() const;
  Matrix4 getModelviewMatrix() const;
  // Projection times modelview: world to clip coordinates.
  Matrix4 getTransformMatrix() const;

  // Loads the projection and modelview matrices and the viewport into the current GL context.
  void initGl() const;

  Coord screenTo3DWorld(const Coord &screen) const;
  Coord worldTo2DViewport(const Coord &world) const;

  // Navigation. `move` brings eyes and centre forward along the view by `distance` world units;
  // `rotate` turns the eyes and up about the centre by `angle` radians around the axis (x, y, z)
  // expressed in the view frame (x right, y up, z towards the eye); the strafes slide eyes and
  // centre sideways or vertically by `distance` world units.
  void move(float distance);
  void rotate(float angle, float x, float y, float z);
  void strafeLeftRight(float distance);
  void strafeUpDown(float distance);

  bool operator==(const Camera &o) const;
  bool operator!=(const Camera &o) const { return !(*this == o); }

private:
  // Near and far distances from the eye, covering the scene around the centre.
  void depthRange(double &nearDistance, double &farDistance) const;

  GlScene *scene = nullptr;
  Coord center{0, 0, 0};
  Coord eyes{0, 0, 10};
  Coord up{0, 1, 0};
  double zoomFactor = 0.5;
  double sceneRadius = 10;
  BoundingBox sceneBox;
  bool d3 = true;
};

} // namespace dov

#endif
