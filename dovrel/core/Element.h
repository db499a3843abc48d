#ifndef DOVREL_CORE_ELEMENT_H
#define DOVREL_CORE_ELEMENT_H

#include <climits>
#include <cstddef>
#include <functional>

namespace dov {

// Graph elements are small ids handed out in increasing order and never reused, so that arrays
// indexed by id stay valid for the life of a graph.
template <typename Tag> struct ElementId {
  unsigned id = UINT_MAX;

  ElementId() = default;
  explicit ElementId(unsigned value) : id(value) {}
  bool isValid() const { return id != UINT_MAX; }
  bool operator==(ElementId other) const { return id == other.id; }
  bool operator!=(ElementId other) const { return id != other.id; }
  bool operator<(ElementId other) const { return id < other.id; }
};

struct NodeTag;
struct EdgeTag;
using node = ElementId<NodeTag>;
using edge = ElementId<EdgeTag>;

} // namespace dov

namespace std {
template <typename Tag> struct hash<dov::ElementId<Tag>> {
  size_t operator()(dov::ElementId<Tag> element) const { return std::hash<unsigned>()(element.id); }
};
} // namespace std

#endif
