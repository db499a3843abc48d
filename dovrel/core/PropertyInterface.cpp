/*
 * Records the graph pointer and name that identify a property, without registering it in the
 * graph.
 */
#include "dovrel/core/PropertyInterface.h"

namespace dov {

PropertyInterface::PropertyInterface(Graph *owner, const std::string &propertyName)
    : graph(owner), name(propertyName) {}

PropertyInterface::~PropertyInterface() = default;

} // namespace dov
