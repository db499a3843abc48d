/*
 * Stores one value per node and per edge in two vectors indexed by id, each paired with a default
 * that answers for ids past the vector's end. Writes grow the vector on demand, filling the gap
 * with the default, and then send an event, so an observer finds the new value in place. The text
 * functions convert through the traits and end in the typed setters, which keeps storage and
 * events in one path. A concrete property passes itself as Derived, which lets the base create
 * further properties of that class.
 */
#ifndef DOVREL_CORE_TYPEDPROPERTY_H
#define DOVREL_CORE_TYPEDPROPERTY_H

#include "dovrel/core/PropertyInterface.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace dov {

// Values indexed by element id, with a default for every element that has no value of its own.
// `setAllNodeValue` makes the value the default and drops the stored ones, so it costs nothing
// per node. Bools are stored as bytes to keep references valid.
template <typename NodeTraits, typename EdgeTraits, typename Derived>
class TypedProperty : public PropertyInterface {
public:
  using NodeValue = typename NodeTraits::RealType;
  using EdgeValue = typename EdgeTraits::RealType;

  TypedProperty(Graph *graph, const std::string &name) : PropertyInterface(graph, name) {}

  // The node type names the whole property, even where the edge type differs.
  std::string getTypename() const override { return NodeTraits::typeName(); }

  const NodeValue &getNodeValue(node n) const {
    return n.id < nodeValues.size() ? nodeValues[n.id].value : nodeDefault.value;
  }
  const EdgeValue &getEdgeValue(edge e) const {
    return e.id < edgeValues.size() ? edgeValues[e.id].value : edgeDefault.value;
  }
  const NodeValue &getNodeDefaultValue() const { return nodeDefault.value; }
  const EdgeValue &getEdgeDefaultValue() const { return edgeDefault.value; }

  void setNodeValue(node n, const NodeValue &value) {
    if (!n.isValid())
      return;
    // Setting id 5 in an empty property stores slots 0 to 5, with 0 to 4 holding copies of the
    // default. Such copies can't go stale, because the default changes only together with the
    // vector: setAllNodeValue clears it and copyValuesFrom replaces both.
    if (n.id >= nodeValues.size())
      nodeValues.resize(n.id + 1, nodeDefault);
    nodeValues[n.id].value = value;
    sendEvent(Event::Type::NodeValue, n.id);
  }
  void setEdgeValue(edge e, const EdgeValue &value) {
    if (!e.isValid())
      return;
    if (e.id >= edgeValues.size())
      edgeValues.resize(e.id + 1, edgeDefault);
    edgeValues[e.id].value = value;
    sendEvent(Event::Type::EdgeValue, e.id);
  }
  // Gives each of `nodes` the value at its place in `values`, as setNodeValue would one by one
  // (observers hear each), but storing all at once.
  void setNodeValues(const std::vector<node> &nodes, std::vector<NodeValue> values) {
    // `values` needs at least as many entries as `nodes`, on either path. With observers, each
    // value goes through the single setter for its event; without them, the events can be skipped
    // and the vector grown once.
    if (hasObservers()) {
      for (std::size_t i = 0; i < nodes.size(); ++i)
        setNodeValue(nodes[i], values[i]);
      return;
    }
    storeAll(nodeValues, nodeDefault, nodes, values);
  }
  void setEdgeValues(const std::vector<edge> &edges, std::vector<EdgeValue> values) {
    if (hasObservers()) {
      for (std::size_t i = 0; i < edges.size(); ++i)
        setEdgeValue(edges[i], values[i]);
      return;
    }
    storeAll(edgeValues, edgeDefault, edges, values);
  }
  void setAllNodeValue(const NodeValue &value) {
    // The default is assigned before the vector is cleared, since `value` may refer to a stored
    // slot, as when it comes from getNodeValue.
    nodeDefault.value = value;
    nodeValues.clear();
    sendEvent(Event::Type::AllNodeValue);
  }
  void setAllEdgeValue(const EdgeValue &value) {
    edgeDefault.value = value;
    edgeValues.clear();
    sendEvent(Event::Type::AllEdgeValue);
  }

  std::string getNodeStringValue(node n) const override {
    return NodeTraits::toString(getNodeValue(n));
  }
  std::string getEdgeStringValue(edge e) const override {
    return EdgeTraits::toString(getEdgeValue(e));
  }
  std::string getNodeDefaultStringValue() const override {
    return NodeTraits::toString(nodeDefault.value);
  }
  std::string getEdgeDefaultStringValue() const override {
    return EdgeTraits::toString(edgeDefault.value);
  }
  bool setNodeStringValue(node n, const std::string &text) override {
    // Parsing into a local value means malformed text changes nothing in the property and sends no
    // event.
    NodeValue value{};
    if (!NodeTraits::fromString(value, text))
      return false;
    setNodeValue(n, value);
    return true;
  }
  bool setEdgeStringValue(edge e, const std::string &text) override {
    EdgeValue value{};
    if (!EdgeTraits::fromString(value, text))
      return false;
    setEdgeValue(e, value);
    return true;
  }
  bool setAllNodeStringValue(const std::string &text) override {
    NodeValue value{};
    if (!NodeTraits::fromString(value, text))
      return false;
    setAllNodeValue(value);
    return true;
  }
  bool setAllEdgeStringValue(const std::string &text) override {
    EdgeValue value{};
    if (!EdgeTraits::fromString(value, text))
      return false;
    setAllEdgeValue(value);
    return true;
  }

  // The new property gets only the graph and name given, not this one's values or defaults;
  // Derived must therefore have a constructor taking these two.
  PropertyInterface *clonePrototype(Graph *graph, const std::string &name) const override {
    return new Derived(graph, name);
  }

  bool copyValuesFrom(const PropertyInterface &other) override {
    // The cast succeeds only for the same traits and the same Derived, so a string property can't
    // be copied into a size property; the result is then false and nothing changes.
    const auto *typed = dynamic_cast<const TypedProperty *>(&other);
    if (!typed)
      return false;
    // Copying from itself counts as success but sends no events. Otherwise all four members are
    // replaced before the first event, so an observer of the node change already sees the new edge
    // values too.
    if (typed != this) {
      nodeDefault = typed->nodeDefault;
      edgeDefault = typed->edgeDefault;
      nodeValues = typed->nodeValues;
      edgeValues = typed->edgeValues;
      sendEvent(Event::Type::AllNodeValue);
      sendEvent(Event::Type::AllEdgeValue);
    }
    return true;
  }

protected:
  // Assignment copies values and defaults; name and graph stay those of the target.
  void assignFrom(const TypedProperty &other) { copyValuesFrom(other); }

private:
  template <typename T> struct Slot {
    T value{};
  };

  // Finds one past the highest valid id first, so the vector grows at most once: ids 2, 7 and 4
  // give a bound of 8. It never shrinks, and an element listed twice keeps its last value, as with
  // single sets.
  template <typename T, typename Element>
  static void storeAll(std::vector<Slot<T>> &stored, const Slot<T> &fallback,
                       const std::vector<Element> &elements, std::vector<T> &values) {
    unsigned bound = 0;
    for (Element element : elements)
      if (element.isValid())
        bound = std::max(bound, element.id + 1);
    if (bound > stored.size())
      stored.resize(bound, fallback);
    for (std::size_t i = 0; i < elements.size(); ++i)
      if (elements[i].isValid())
        stored[elements[i].id].value = std::move(values[i]);
  }

  // std::vector<bool> gives no references; a struct wrapper keeps every type addressable.
  Slot<NodeValue> nodeDefault;
  Slot<EdgeValue> edgeDefault;
  std::vector<Slot<NodeValue>> nodeValues;
  std::vector<Slot<EdgeValue>> edgeValues;
};

} // namespace dov

#endif
