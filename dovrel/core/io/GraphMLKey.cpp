/*
 * Works out what a GraphML key's values are: the type two keys of one name share, the property
 * type that stores it, its wording in messages, and whether a text is a value of it. Native types
 * are told apart by name, so each function here that takes a type takes the native name with it or
 * reads it from the key. The checks parse into locals and drop the result, so they tell whether a
 * text is valid without storing anything.
 */
#include "dovrel/core/io/GraphMLKey.h"

#include "dovrel/core/PropertyTypes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace dov {

namespace {

// Takes the text only if one 64-bit number fills it between optional whitespace. " +42 " gives 42,
// while "12x" stops early and 9223372036854775808 is out of range, so both fail.
bool parseLong(const std::string &text, std::int64_t &value) {
  const char *p = text.data();
  const char *end = p + text.size();
  while (p < end && std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  while (end > p && std::isspace(static_cast<unsigned char>(end[-1])))
    --end;
  // from_chars takes no plus sign, so one is skipped here, but not before a minus: "+-5" keeps its
  // plus and fails instead of reading as -5.
  if (p < end && *p == '+' && p + 1 < end && p[1] != '-')
    ++p;
  const auto result = std::from_chars(p, end, value);
  return result.ec == std::errc() && result.ptr == end && p < end;
}

bool isNumeric(GraphMLValueType type) {
  return type == GraphMLValueType::Int || type == GraphMLValueType::Long ||
         type == GraphMLValueType::Float || type == GraphMLValueType::Double;
}

} // namespace

GraphMLValueType commonType(GraphMLValueType a, const std::string &nativeA, GraphMLValueType b,
                            const std::string &nativeB) {
  // Two native types are the same only if their names match too; "size" and "color" fall through
  // to String.
  if (a == b && (a != GraphMLValueType::Native || nativeA == nativeB))
    return a;
  if (isNumeric(a) && isNumeric(b)) {
    // Int with Long gives Long, and a fraction on either side gives Double, as for Int with Float.
    const bool whole = (a == GraphMLValueType::Int || a == GraphMLValueType::Long) &&
                       (b == GraphMLValueType::Int || b == GraphMLValueType::Long);
    return whole ? GraphMLValueType::Long : GraphMLValueType::Double;
  }
  return GraphMLValueType::String;
}

const char *typeNameOf(GraphMLValueType type, const std::string &nativeType) {
  switch (type) {
  case GraphMLValueType::Boolean:
    return "bool";
  case GraphMLValueType::Int:
  case GraphMLValueType::Long:
    return "int";
  case GraphMLValueType::Float:
  case GraphMLValueType::Double:
    return "double";
  case GraphMLValueType::String:
    return "string";
  case GraphMLValueType::Native:
    // The pointer belongs to the caller's string and is valid only as long as that string is
    // unchanged.
    return nativeType.c_str();
  }
  return "string";
}

std::string describe(GraphMLValueType type, const std::string &nativeType) {
  switch (type) {
  case GraphMLValueType::Boolean:
    return "a boolean value";
  case GraphMLValueType::Int:
    return "an int value";
  case GraphMLValueType::Long:
    return "a long value";
  case GraphMLValueType::Float:
    return "a float value";
  case GraphMLValueType::Double:
    return "a double value";
  case GraphMLValueType::String:
    return "a string value";
  case GraphMLValueType::Native:
    break;
  }
  return (nativeType == "int" ? "an " : "a ") + nativeType + " value";
}

// An empty text counts as missing too, since all_of holds for an empty range. String keys are
// exempt because blank text is a real value for them.
bool isMissing(const GraphMLKey &key, const std::string &text) {
  if (key.type == GraphMLValueType::String ||
      (key.type == GraphMLValueType::Native && key.nativeType == "string"))
    return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool isValidText(const GraphMLKey &key, bool forEdge, const std::string &text) {
  switch (key.type) {
  case GraphMLValueType::Boolean: {
    bool v = false;
    return BooleanType::fromString(v, text);
  }
  case GraphMLValueType::Int: {
    int v = 0;
    return IntegerType::fromString(v, text);
  }
  case GraphMLValueType::Long: {
    std::int64_t v = 0;
    return parseLong(text, v);
  }
  case GraphMLValueType::Float:
  case GraphMLValueType::Double: {
    double v = 0;
    return parseDouble(text, v);
  }
  case GraphMLValueType::String:
    return true;
  case GraphMLValueType::Native:
    break;
  }
  const std::string &type = key.nativeType;
  // The same key type has two text forms: a list of bends for an edge, a single point for a node.
  if (type == "layout") {
    Coord c;
    std::vector<Coord> bends;
    return forEdge ? LineType::fromString(bends, text) : PointType::fromString(c, text);
  }
  if (type == "size") {
    Size s;
    return SizeType::fromString(s, text);
  }
  if (type == "color") {
    Color c;
    return ColorType::fromString(c, text);
  }
  if (type == "double") {
    double v = 0;
    return parseDouble(text, v);
  }
  if (type == "int") {
    int v = 0;
    return IntegerType::fromString(v, text);
  }
  if (type == "bool") {
    bool v = false;
    return BooleanType::fromString(v, text);
  }
  // A native type name not handled above has no valid text at all.
  return type == "string";
}

// An Int slot reads an Int key by the same rule, but a Double slot shared with an Int key does
// not: it would take "1.5", which the key must refuse.
bool slotParsesLikeKey(const GraphMLSlot &slot, const GraphMLKey &key) {
  // A long key is checked for 64 bits and read into 32 or widened; a slot of one type for two
  // keys of different types reads by the common type.
  return slot.type == key.type && key.type != GraphMLValueType::Long &&
         (key.type != GraphMLValueType::Native || slot.nativeType == key.nativeType);
}

bool isKnownDomain(const std::string &domain) {
  for (const char *known :
       {"node", "edge", "all", "graph", "graphml", "hyperedge", "port", "endpoint"})
    if (domain == known)
      return true;
  return false;
}

} // namespace dov
