#ifndef DOVREL_CORE_LAYOUTPROPERTY_H
#define DOVREL_CORE_LAYOUTPROPERTY_H

#include "dovrel/core/PropertyTypes.h"
#include "dovrel/core/TypedProperty.h"
#include "dovrel/core/BoundingBox.h"

namespace dov {

class LayoutProperty : public TypedProperty<PointType, LineType, LayoutProperty> {
public:
  explicit LayoutProperty(Graph *graph, const std::string &name = std::string())
      : TypedProperty(graph, name) {}
  LayoutProperty &operator=(const LayoutProperty &other) {
    assignFrom(other);
    return *this;
  }

  // Box of every node position and edge bend of the property's graph.
  BoundingBox computeBoundingBox() const;
};

} // namespace dov

#endif
