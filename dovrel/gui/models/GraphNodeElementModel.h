/*
 * Binds the element model to a node: the base class then reads, writes and watches node values,
 * and shows no rows once the graph is gone or no longer holds the node.
 */
#ifndef DOVREL_GUI_GRAPHNODEELEMENTMODEL_H
#define DOVREL_GUI_GRAPHNODEELEMENTMODEL_H

#include "dovrel/gui/models/GraphElementModel.h"

namespace dov {

class GraphNodeElementModel : public GraphElementModel {
  Q_OBJECT
public:
  GraphNodeElementModel(Graph *graph, unsigned id, QObject *parent = nullptr)
      : GraphElementModel(graph, id, parent) {}

protected:
  bool isNode() const override { return true; }
  bool elementExists() const override { return graph() && graph()->isElement(node(elementId())); }
};

} // namespace dov

#endif
