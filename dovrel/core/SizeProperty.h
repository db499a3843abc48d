/*
 * Binds the shared property storage to sizes on nodes and edges alike; assignment goes through
 * assignFrom, so the target takes over values and defaults but keeps its name and graph.
 */
#ifndef DOVREL_CORE_SIZEPROPERTY_H
#define DOVREL_CORE_SIZEPROPERTY_H

#include "dovrel/core/PropertyTypes.h"
#include "dovrel/core/TypedProperty.h"

namespace dov {

class SizeProperty : public TypedProperty<SizeType, SizeType, SizeProperty> {
public:
  explicit SizeProperty(Graph *graph, const std::string &name = std::string())
      : TypedProperty(graph, name) {}
  SizeProperty &operator=(const SizeProperty &other) {
    assignFrom(other);
    return *this;
  }
};

} // namespace dov

#endif
