/*
 * Plugs IntegerType into the shared typed property, for nodes and edges alike.
 */
#ifndef DOVREL_CORE_INTEGERPROPERTY_H
#define DOVREL_CORE_INTEGERPROPERTY_H

#include "dovrel/core/PropertyTypes.h"
#include "dovrel/core/TypedProperty.h"

namespace dov {

class IntegerProperty : public TypedProperty<IntegerType, IntegerType, IntegerProperty> {
public:
  explicit IntegerProperty(Graph *graph, const std::string &name = std::string())
      : TypedProperty(graph, name) {}
  // Spelled out because the observable base deletes copy assignment; assignFrom does the copying.
  IntegerProperty &operator=(const IntegerProperty &other) {
    assignFrom(other);
    return *this;
  }
};

} // namespace dov

#endif
