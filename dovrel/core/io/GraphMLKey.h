#ifndef DOVREL_CORE_IO_GRAPHMLKEY_H
#define DOVREL_CORE_IO_GRAPHMLKEY_H

#include "dovrel/core/PropertyInterface.h"

#include <cstddef>
#include <string>

namespace dov {

// Value types of GraphML keys; Native stands for a property type named by the dovrel.type
// attribute.
enum class GraphMLValueType { Boolean, Int, Long, Float, Double, String, Native };

// A <key> declaration.
struct GraphMLKey {
  std::string id;
  // "node", "edge", "all", "graph", "graphml", "hyperedge", "port" or "endpoint".
  std::string domain;
  // Empty for keys whose values are skipped: extension data and graph-level attributes.
  std::string name;
  GraphMLValueType type = GraphMLValueType::String;
  std::string nativeType;
  bool hasDefault = false;
  std::string defaultText;
  long line = 0;
  std::size_t slot = 0;
};

// One property, shared by the keys of the same name.
struct GraphMLSlot {
  std::string name;
  GraphMLValueType type = GraphMLValueType::String;
  std::string nativeType;
  PropertyInterface *property = nullptr;
  const GraphMLKey *nodeKey = nullptr;
  const GraphMLKey *edgeKey = nullptr;
};

// The type that holds the values of both keys sharing a name.
GraphMLValueType commonType(GraphMLValueType a, const std::string &nativeA, GraphMLValueType b,
                            const std::string &nativeB);
// The property type name for values of the type.
const char *typeNameOf(GraphMLValueType type, const std::string &nativeType);
// "a double value", "an int value" and so on.
std::string describe(GraphMLValueType type, const std::string &nativeType);
// A blank value of a key that is not a string key is a missing one: the default stays.
bool isMissing(const GraphMLKey &key, const std::string &text);
// Whether the text is a value of the key's type, for a node or an edge.
bool isValidText(const GraphMLKey &key, bool forEdge, const std::string &text);
// Whether the property of a slot reads the key's values with the very rule isValidText applies,
// so that setting a value checks it too.
bool slotParsesLikeKey(const GraphMLSlot &slot, const GraphMLKey &key);
bool isKnownDomain(const std::string &domain);

} // namespace dov

#endif
