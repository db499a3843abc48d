#ifndef DOVREL_OGL_GLLAYER_H
#define DOVREL_OGL_GLLAYER_H

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlComposite.h"

#include <string>
#include <utility>
#include <vector>

namespace dov {

class GlScene;

// A named group of entities seen through one camera. The layer owns its composite (and through it
// its entities) and, unless shared, its camera.
class GlLayer {
public:
  explicit GlLayer(const std::string &name, bool workingLayer = false);
  GlLayer(const GlLayer &) = delete;
  GlLayer &operator=(const GlLayer &) = delete;
  ~GlLayer();

  const std::string &getName() const { return name; }
  bool isAWorkingLayer() const { return workingLayer; }

  // Sets the scene of the layer and of its camera (GlScene does it when the layer is added).
  void setScene(GlScene *scene);
  GlScene *getScene() const { return scene; }

  Camera &getCamera() { return *camera; }
  const Camera &getCamera() const { return *camera; }
  // Takes ownership of `camera` (allocated with new) and deletes the previous one unless it was
  // shared. A null camera is ignored. A camera without a scene gets the layer's scene.
  void setCamera(Camera *camera);
  // Uses `camera` without owning it; the caller keeps it alive while the layer uses it.
  void setSharedCamera(Camera *camera);
  bool isCameraShared() const { return cameraShared; }

  // Further copies of the layer's content, each moved by an offset in world units (a plane that
  // repeats shows every copy in sight): they are drawn and picked like the content itself. None by
  // default.
  void setCopyOffsets(std::vector<Coord> offsets) { copyOffsets = std::move(offsets); }
  const std::vector<Coord> &getCopyOffsets() const { return copyOffsets; }
  // The cameras that show the content and each of its copies: the layer's camera, then the camera
  // moved against each offset.
  std::vector<Camera> getCopyCameras() const;

  void setVisible(bool visible) { this->visible = visible; }
  bool isVisible() const { return visible; }

  void addGlEntity(GlSimpleEntity *entity, const std::string &name);
  void deleteGlEntity(const std::string &name);
  void deleteGlEntity(GlSimpleEntity *entity);
  GlSimpleEntity *findGlEntity(const std::string &name) const;
  GlComposite *getComposite() { return &composite; }

private:
  std::string name;
  bool workingLayer;
  bool visible = true;
  GlScene *scene = nullptr;
  Camera *camera;
  bool cameraShared = false;
  std::vector<Coord> copyOffsets;
  GlComposite composite;
};

} // namespace dov

#endif
