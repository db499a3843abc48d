/*
 * Instantiates the shared typed property with DoubleType for both nodes and edges, and routes
 * assignment between two such properties through assignFrom.
 */
#ifndef DOVREL_CORE_DOUBLEPROPERTY_H
#define DOVREL_CORE_DOUBLEPROPERTY_H

#include "dovrel/core/PropertyTypes.h"
#include "dovrel/core/TypedProperty.h"

namespace dov {

class DoubleProperty : public TypedProperty<DoubleType, DoubleType, DoubleProperty> {
public:
  explicit DoubleProperty(Graph *graph, const std::string &name = std::string())
      : TypedProperty(graph, name) {}
  DoubleProperty &operator=(const DoubleProperty &other) {
    assignFrom(other);
    return *this;
  }
};

} // namespace dov

#endif
