/*
 * Instantiates TypedProperty with ColorType for its first two arguments and the class itself as
 * the third, adding construction on a graph and assignment through assignFrom.
 */
#ifndef DOVREL_CORE_COLORPROPERTY_H
#define DOVREL_CORE_COLORPROPERTY_H

#include "dovrel/core/PropertyTypes.h"
#include "dovrel/core/TypedProperty.h"

namespace dov {

class ColorProperty : public TypedProperty<ColorType, ColorType, ColorProperty> {
public:
  explicit ColorProperty(Graph *graph, const std::string &name = std::string())
      : TypedProperty(graph, name) {}
  ColorProperty &operator=(const ColorProperty &other) {
    assignFrom(other);
    return *this;
  }
};

} // namespace dov

#endif
