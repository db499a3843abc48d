#ifndef DOVREL_OGL_GLSIMPLEENTITY_H
#define DOVREL_OGL_GLSIMPLEENTITY_H

#include "dovrel/core/BoundingBox.h"
#include "dovrel/ogl/ScreenRect.h"
#include "dovrel/ogl/SelectedEntity.h"

#include <vector>

namespace dov {

class Camera;
class GlComposite;
class GlGraphComposite;

// Anything a layer can draw. Entities live in composites (GlComposite), which own them by default;
// deleting an entity removes it from every composite that holds it, so no composite keeps a
// dangling pointer.
//
// Drawing: `draw` runs with the camera's projection and modelview already loaded (Camera::initGl)
// and the depth test on; `lod` is the entity's projected size in pixels (GlLODCalculator), always
// > 0 for an entity that is drawn at all.
//
// Picking (GlScene::selectEntities): simple entities answer `pickedBy`; an entity that draws the
// elements of a graph (the graph renderer) overrides `asGraphComposite` and `pickGraphElements`
// instead, and is then left out of simple-entity picking.
class GlSimpleEntity {
public:
  GlSimpleEntity() = default;
  GlSimpleEntity(const GlSimpleEntity &) = delete;
  GlSimpleEntity &operator=(const GlSimpleEntity &) = delete;
  virtual ~GlSimpleEntity();

  virtual void draw(float lod, Camera *camera) = 0;
  // World-space box of what `draw` paints; an invalid box means "nothing to cull by", and such an
  // entity is always drawn.
  virtual BoundingBox getBoundingBox() { return boundingBox; }

  void setVisible(bool visible) { this->visible = visible; }
  bool isVisible() const { return visible; }
  // True when the entity covers some point of `rect` (viewport pixels of `camera`). The default
  // answer tests the projected bounding box; shapes override it with an exact test.
  virtual bool pickedBy(const Camera &camera, const ScreenRect &rect);

  // Hook for the graph renderer: non-null when this entity draws a graph.
  virtual GlGraphComposite *asGraphComposite() { return nullptr; }
  // Hook for the graph renderer: appends the nodes (when `nodes` is non-null) and edges (when
  // `edges` is non-null) drawn under `rect`, nearest first, as NODE_SELECTED / EDGE_SELECTED
  // entries. Only called on entities whose asGraphComposite() is non-null.
  virtual void pickGraphElements(const Camera &camera, const ScreenRect &rect,
                                 std::vector<SelectedEntity> *nodes,
                                 std::vector<SelectedEntity> *edges);

  // The first composite holding this entity, or null.
  GlComposite *getParent() const { return parents.empty() ? nullptr : parents.front(); }
  const std::vector<GlComposite *> &getParents() const { return parents; }

protected:
  // Subclasses with a fixed geometry keep their box here.
  BoundingBox boundingBox;

private:
  friend class GlComposite;
  void addParent(GlComposite *composite);
  void removeParent(GlComposite *composite);

  bool visible = true;
  std::vector<GlComposite *> parents;
};

} // namespace dov

#endif
