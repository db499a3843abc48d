/*
 * Instantiates TypedProperty with BooleanType for its first two arguments and the class itself as
 * the third, adding construction on a graph and assignment through assignFrom.
 */
#ifndef DOVREL_CORE_BOOLEANPROPERTY_H
#define DOVREL_CORE_BOOLEANPROPERTY_H

#include "dovrel/core/PropertyTypes.h"
#include "dovrel/core/TypedProperty.h"

namespace dov {

class BooleanProperty : public TypedProperty<BooleanType, BooleanType, BooleanProperty> {
public:
  explicit BooleanProperty(Graph *graph, const std::string &name = std::string())
      : TypedProperty(graph, name) {}
  BooleanProperty &operator=(const BooleanProperty &other) {
    assignFrom(other);
    return *this;
  }
};

} // namespace dov

#endif
