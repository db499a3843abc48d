#ifndef DOVREL_OGL_GLCOMPOSITE_H
#define DOVREL_OGL_GLCOMPOSITE_H

#include "dovrel/ogl/GlSimpleEntity.h"

#include <map>
#include <string>
#include <vector>

namespace dov {

// Named entities drawn together. The composite owns its entities unless built with
// `deleteComponentsInDestructor` false. Names are unique: adding under a taken name replaces (and,
// when owning, deletes) the entity that had it. Drawing follows insertion order; `getGlEntities`
// lists by name.
class GlComposite : public GlSimpleEntity {
public:
  explicit GlComposite(bool deleteComponentsInDestructor = true);
  ~GlComposite() override;

  void addGlEntity(GlSimpleEntity *entity, const std::string &name);
  // Removes the entity without deleting it.
  void deleteGlEntity(GlSimpleEntity *entity);
  void deleteGlEntity(const std::string &name);
  // Removes every entity; deletes them when `deleteElems` is true.
  void reset(bool deleteElems);

  GlSimpleEntity *findGlEntity(const std::string &name) const;
  // The name under which `entity` is stored, or "" when it is not here.
  std::string findKey(const GlSimpleEntity *entity) const;
  const std::map<std::string, GlSimpleEntity *> &getGlEntities() const { return elements; }
  // Entities in insertion (drawing) order.
  const std::vector<GlSimpleEntity *> &getSortedEntities() const { return ordered; }
  bool isDeleteComponentsInDestructor() const { return ownsElements; }
  void setDeleteComponentsInDestructor(bool owns) { ownsElements = owns; }

  // Draws the visible children in insertion order, each with the same lod.
  void draw(float lod, Camera *camera) override;
  // Union of the visible children's boxes.
  BoundingBox getBoundingBox() override;
  bool pickedBy(const Camera &camera, const ScreenRect &rect) override;

private:
  friend class GlSimpleEntity;
  // Called by a child's destructor.
  void forget(GlSimpleEntity *entity);

  std::map<std::string, GlSimpleEntity *> elements;
  std::vector<GlSimpleEntity *> ordered;
  bool ownsElements;
};

} // namespace dov

#endif
