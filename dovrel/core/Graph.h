#ifndef DOVREL_CORE_GRAPH_H
#define DOVREL_CORE_GRAPH_H

#include "dovrel/core/BooleanProperty.h"
#include "dovrel/core/ColorProperty.h"
#include "dovrel/core/DoubleProperty.h"
#include "dovrel/core/Element.h"
#include "dovrel/core/IntegerProperty.h"
#include "dovrel/core/LayoutProperty.h"
#include "dovrel/core/Observable.h"
#include "dovrel/core/PropertyInterface.h"
#include "dovrel/core/SizeProperty.h"
#include "dovrel/core/StringProperty.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dov {

// A directed multigraph with named typed properties. Nodes and edges are iterated in ascending
// id order. Observers hear of added and deleted elements and properties.
class Graph : public Observable {
public:
  Graph();
  ~Graph() override;

  node addNode();
  // Adds `count` nodes; their ids are consecutive.
  std::vector<node> addNodes(unsigned count);
  edge addEdge(node source, node target);
  // Adds the edges in order, as addEdge would each (observers hear each); the ids of those added
  // are consecutive. Every node's list of edges grows once, so that large graphs are built fast.
  std::vector<edge> addEdges(const std::vector<std::pair<node, node>> &ends);
  // Deleting a node deletes its edges first.
  void delNode(node n);
  void delEdge(edge e);

  bool isElement(node n) const { return n.id < nodeAlive.size() && nodeAlive[n.id]; }
  bool isElement(edge e) const { return e.id < edgeEnds.size() && edgeAlive[e.id]; }
  unsigned numberOfNodes() const { return nodeCount; }
  unsigned numberOfEdges() const { return edgeCount; }
  // One past the largest id ever handed out: the size of arrays indexed by id.
  unsigned nodeIdBound() const { return static_cast<unsigned>(nodeAlive.size()); }
  unsigned edgeIdBound() const { return static_cast<unsigned>(edgeAlive.size()); }

  const std::vector<node> &nodes() const;
  const std::vector<edge> &edges() const;
  // The node of smallest id, or an invalid node for an empty graph.
  node getOneNode() const;

  node source(edge e) const { return edgeEnds[e.id].first; }
  node target(edge e) const { return edgeEnds[e.id].second; }
  const std::pair<node, node> &ends(edge e) const { return edgeEnds[e.id]; }
  node opposite(edge e, node n) const;
  // Edges touching n, in the order they were added.
  const std::vector<edge> &incidentEdges(node n) const { return incidence[n.id]; }
  unsigned deg(node n) const { return static_cast<unsigned>(incidence[n.id].size()); }

  bool existProperty(const std::string &name) const;
  // The property of that name; null when there is none.
  PropertyInterface *getProperty(const std::string &name) const;
  // The property of that name and type, created when absent; null when the name is taken by a
  // property of another type.
  template <typename Property> Property *getProperty(const std::string &name) {
    if (PropertyInterface *found = getProperty(name))
      return dynamic_cast<Property *>(found);
    return static_cast<Property *>(addProperty(std::make_unique<Property>(this, name)));
  }
  // Creates a property from its type name ("double", "string", "int", "layout", "size",
  // "color", "bool"); null for an unknown type or a name already taken.
  PropertyInterface *addPropertyOfType(const std::string &typeName, const std::string &name);
  // Names of the graph's properties, in ascending order.
  std::vector<std::string> getProperties() const;
  void delProperty(const std::string &name);

  static const std::vector<std::string> &propertyTypeNames();

private:
  PropertyInterface *addProperty(std::unique_ptr<PropertyInterface> property);
  // addEdge without telling observers.
  edge appendEdge(node source, node target);

  std::vector<bool> nodeAlive;
  std::vector<bool> edgeAlive;
  std::vector<std::pair<node, node>> edgeEnds;
  std::vector<std::vector<edge>> incidence;
  unsigned nodeCount = 0;
  unsigned edgeCount = 0;
  // Ascending lists, rebuilt lazily after deletions so that deleting many elements stays linear.
  mutable std::vector<node> nodeList;
  mutable std::vector<edge> edgeList;
  mutable bool nodeListStale = false;
  mutable bool edgeListStale = false;
  std::map<std::string, std::unique_ptr<PropertyInterface>> properties;
};

} // namespace dov

#endif
