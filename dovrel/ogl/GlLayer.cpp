/*
 * Ties named entities to the camera that shows them. Entity calls go straight to the composite,
 * while two setters swap the camera and differ in who frees it afterwards. `cameraShared` records
 * that, and both setters and the destructor check it before deleting the camera they hold.
 */
#include "dovrel/ogl/GlLayer.h"

namespace dov {

GlLayer::GlLayer(const std::string &name, bool workingLayer)
    : name(name), workingLayer(workingLayer), camera(new Camera()) {}

GlLayer::~GlLayer() {
  if (!cameraShared)
    delete camera;
}

void GlLayer::setScene(GlScene *scene) {
  this->scene = scene;
  camera->setScene(scene);
}

void GlLayer::setCamera(Camera *newCamera) {
  // Passing the current camera must stop here, or an owned one would be deleted below and then
  // kept as a dangling pointer.
  if (!newCamera || newCamera == camera)
    return;
  if (!cameraShared)
    delete camera;
  camera = newCamera;
  cameraShared = false;
  if (!camera->getScene())
    camera->setScene(scene);
}

void GlLayer::setSharedCamera(Camera *sharedCamera) {
  if (!sharedCamera || sharedCamera == camera)
    return;
  if (!cameraShared)
    delete camera;
  camera = sharedCamera;
  cameraShared = true;
  if (!camera->getScene())
    camera->setScene(scene);
}

std::vector<Camera> GlLayer::getCopyCameras() const {
  std::vector<Camera> cameras{*camera};
  for (const Coord &offset : copyOffsets) {
    Camera moved = *camera;
    // Moving the camera by -offset shows the content displaced by +offset. With offset x = 100, a
    // centre at x = 30 goes to -70, so what lies at -70 appears where 30 did.
    moved.setCenter(camera->getCenter() - offset);
    moved.setEyes(camera->getEyes() - offset);
    cameras.push_back(moved);
  }
  return cameras;
}

void GlLayer::addGlEntity(GlSimpleEntity *entity, const std::string &name) {
  composite.addGlEntity(entity, name);
}

void GlLayer::deleteGlEntity(const std::string &name) { composite.deleteGlEntity(name); }

void GlLayer::deleteGlEntity(GlSimpleEntity *entity) { composite.deleteGlEntity(entity); }

GlSimpleEntity *GlLayer::findGlEntity(const std::string &name) const {
  return composite.findGlEntity(name);
}

} // namespace dov
