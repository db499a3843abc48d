#ifndef DOVREL_OGL_SELECTEDENTITY_H
#define DOVREL_OGL_SELECTEDENTITY_H

#include "dovrel/core/Element.h"

namespace dov {

class Graph;
class GlSimpleEntity;

// One result of picking: a node or an edge of a graph drawn by a graph entity, or a simple entity
// of a layer. A default-constructed one holds nothing (UNKNOW_SELECTED).
class SelectedEntity {
public:
  enum Type { UNKNOW_SELECTED = 0, NODE_SELECTED = 1, EDGE_SELECTED = 2, ENTITY_SELECTED = 3 };

  SelectedEntity() = default;
  explicit SelectedEntity(GlSimpleEntity *entity) : simpleEntity(entity), type(ENTITY_SELECTED) {}
  SelectedEntity(Graph *graph, node n, GlSimpleEntity *drawnBy = nullptr)
      : simpleEntity(drawnBy), graph(graph), id(n.id), type(NODE_SELECTED) {}
  SelectedEntity(Graph *graph, edge e, GlSimpleEntity *drawnBy = nullptr)
      : simpleEntity(drawnBy), graph(graph), id(e.id), type(EDGE_SELECTED) {}

  Type getEntityType() const { return type; }
  // The picked entity; for a node or an edge, the entity that draws it (may be null).
  GlSimpleEntity *getSimpleEntity() const { return simpleEntity; }
  Graph *getGraph() const { return graph; }
  // The id of the node or edge; UINT_MAX when none is held.
  unsigned getComplexEntityId() const { return id; }
  node getNode() const { return type == NODE_SELECTED ? node(id) : node(); }
  edge getEdge() const { return type == EDGE_SELECTED ? edge(id) : edge(); }

private:
  GlSimpleEntity *simpleEntity = nullptr;
  Graph *graph = nullptr;
  unsigned id = UINT_MAX;
  Type type = UNKNOW_SELECTED;
};

} // namespace dov

#endif
