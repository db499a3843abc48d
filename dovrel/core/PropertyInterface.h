#ifndef DOVREL_CORE_PROPERTYINTERFACE_H
#define DOVREL_CORE_PROPERTYINTERFACE_H

#include "dovrel/core/Element.h"
#include "dovrel/core/Observable.h"

#include <string>

namespace dov {

class Graph;

// What every typed property offers without knowing its value type: identity, and values as text
// (for files, panels and item models).
class PropertyInterface : public Observable {
public:
  // A property made with an empty name is private to its creator: the graph does not list it.
  // Named properties are made and owned by `Graph::getProperty`.
  PropertyInterface(Graph *graph, const std::string &name);
  ~PropertyInterface() override;

  const std::string &getName() const { return name; }
  Graph *getGraph() const { return graph; }
  virtual std::string getTypename() const = 0;

  virtual std::string getNodeStringValue(node n) const = 0;
  virtual std::string getEdgeStringValue(edge e) const = 0;
  virtual std::string getNodeDefaultStringValue() const = 0;
  virtual std::string getEdgeDefaultStringValue() const = 0;
  virtual bool setNodeStringValue(node n, const std::string &text) = 0;
  virtual bool setEdgeStringValue(edge e, const std::string &text) = 0;
  virtual bool setAllNodeStringValue(const std::string &text) = 0;
  virtual bool setAllEdgeStringValue(const std::string &text) = 0;

  // A new property of the same type, with no values of its own.
  virtual PropertyInterface *clonePrototype(Graph *graph, const std::string &name) const = 0;
  // Copies every value of a property of the same type; false for another type.
  virtual bool copyValuesFrom(const PropertyInterface &other) = 0;

private:
  Graph *graph;
  std::string name;
};

} // namespace dov

#endif
