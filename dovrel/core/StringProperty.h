/*
 * Binds the shared property storage to strings on nodes and edges alike; assignment goes through
 * assignFrom, which copies values and defaults and leaves the target's name and graph alone.
 */
#ifndef DOVREL_CORE_STRINGPROPERTY_H
#define DOVREL_CORE_STRINGPROPERTY_H

#include "dovrel/core/PropertyTypes.h"
#include "dovrel/core/TypedProperty.h"

namespace dov {

class StringProperty : public TypedProperty<StringType, StringType, StringProperty> {
public:
  explicit StringProperty(Graph *graph, const std::string &name = std::string())
      : TypedProperty(graph, name) {}
  StringProperty &operator=(const StringProperty &other) {
    assignFrom(other);
    return *this;
  }
};

} // namespace dov

#endif
