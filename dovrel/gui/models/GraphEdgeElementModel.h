/*
 * Binds the element model to an edge: `isNode` steers the base class to edge values and edge
 * events, and `elementExists` is also false once `graph()` has become null.
 */
#ifndef DOVREL_GUI_GRAPHEDGEELEMENTMODEL_H
#define DOVREL_GUI_GRAPHEDGEELEMENTMODEL_H

#include "dovrel/gui/models/GraphElementModel.h"

namespace dov {

class GraphEdgeElementModel : public GraphElementModel {
  Q_OBJECT
public:
  GraphEdgeElementModel(Graph *graph, unsigned id, QObject *parent = nullptr)
      : GraphElementModel(graph, id, parent) {}

protected:
  bool isNode() const override { return false; }
  bool elementExists() const override { return graph() && graph()->isElement(edge(elementId())); }
};

} // namespace dov

#endif
