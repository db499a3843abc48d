/*
 * Keeps named children in two containers that must agree: a map for lookup by name and a vector
 * that fixes the order of drawing, box building and picking. Adding and removing change both and
 * keep the child's own record of its parents in step. That link lets a dying child have itself
 * dropped through `forget`.
 */
#include "dovrel/ogl/GlComposite.h"

#include <algorithm>

namespace dov {

GlComposite::GlComposite(bool deleteComponentsInDestructor)
    : ownsElements(deleteComponentsInDestructor) {}

GlComposite::~GlComposite() { reset(ownsElements); }

void GlComposite::addGlEntity(GlSimpleEntity *entity, const std::string &name) {
  if (!entity)
    return;
  auto found = elements.find(name);
  if (found != elements.end()) {
    if (found->second == entity)
      return;
    // Saved before the removal, which erases the map node that `found` points to.
    GlSimpleEntity *previous = found->second;
    deleteGlEntity(previous);
    if (ownsElements && std::find(ordered.begin(), ordered.end(), previous) == ordered.end())
      delete previous;
  }
  // An entity is stored under one name only.
  if (std::find(ordered.begin(), ordered.end(), entity) != ordered.end())
    deleteGlEntity(entity);
  // By now neither the name nor the entity is present, so map and vector gain one element each.
  // Adding an entity stored as "a" again under "b" leaves only "b", and moves it to the end of the
  // drawing order.
  elements[name] = entity;
  ordered.push_back(entity);
  entity->addParent(this);
}

void GlComposite::deleteGlEntity(GlSimpleEntity *entity) {
  if (!entity)
    return;
  // The loop continues from the iterator that `erase` returns, because the erased one is no longer
  // valid.
  for (auto it = elements.begin(); it != elements.end();) {
    if (it->second == entity)
      it = elements.erase(it);
    else
      ++it;
  }
  ordered.erase(std::remove(ordered.begin(), ordered.end(), entity), ordered.end());
  entity->removeParent(this);
}

void GlComposite::deleteGlEntity(const std::string &name) {
  auto found = elements.find(name);
  if (found != elements.end())
    deleteGlEntity(found->second);
}

void GlComposite::reset(bool deleteElems) {
  // Both containers are emptied first and the loop runs over a copy, because a child's destructor
  // can call back into `forget`, which edits `ordered`.
  const std::vector<GlSimpleEntity *> children = ordered;
  elements.clear();
  ordered.clear();
  for (GlSimpleEntity *child : children) {
    child->removeParent(this);
    if (deleteElems)
      delete child;
  }
}

GlSimpleEntity *GlComposite::findGlEntity(const std::string &name) const {
  auto found = elements.find(name);
  return found == elements.end() ? nullptr : found->second;
}

std::string GlComposite::findKey(const GlSimpleEntity *entity) const {
  for (const auto &[name, element] : elements)
    if (element == entity)
      return name;
  return std::string();
}

void GlComposite::draw(float lod, Camera *camera) {
  for (GlSimpleEntity *child : ordered)
    if (child->isVisible())
      child->draw(lod, camera);
}

BoundingBox GlComposite::getBoundingBox() {
  BoundingBox box;
  for (GlSimpleEntity *child : ordered)
    if (child->isVisible()) {
      // Children with an invalid box are left out of the union; if no child contributes, the
      // default box is returned.
      const BoundingBox childBox = child->getBoundingBox();
      if (childBox.isValid())
        box.expand(childBox);
    }
  return box;
}

bool GlComposite::pickedBy(const Camera &camera, const ScreenRect &rect) {
  for (GlSimpleEntity *child : ordered)
    if (child->isVisible() && child->pickedBy(camera, rect))
      return true;
  return false;
}

// Only unlinks the child: it is already being destroyed, so it must not be deleted here.
void GlComposite::forget(GlSimpleEntity *entity) { deleteGlEntity(entity); }

} // namespace dov
