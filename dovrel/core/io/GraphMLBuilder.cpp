/*
 * Builds a graph from the elements of a GraphML document as they are reported one by one.
 * startElement() answers with what the caller has to do next; Descend leaves a frame on `stack`
 * that endElement() takes off, so endElement() belongs to those elements alone. Keys are collected
 * first, the properties are made when the graph starts, node values are set as they arrive, and
 * edges that name a later node wait for finish(). The place of a node or edge in the document is
 * also its id in the graph, which many steps rely on.
 */
#include "dovrel/core/io/GraphMLBuilder.h"

#include "dovrel/core/io/GraphMLFormat.h"

#include <algorithm>
#include <map>

namespace dov {

namespace {

// Whether a long value fits the slot's property as it is (an int property holds 32 bits).
bool fitsProperty(const GraphMLSlot &slot, const std::string &value) {
  // Only an int property is too small for some long values: 3000000000 does not fit it, but a
  // property already widened to double takes it.
  if (slot.property->getTypename() != "int")
    return true;
  int v = 0;
  return IntegerType::fromString(v, value);
}

// An attribute that is present but empty gives "", not `absent`.
std::string attributeOr(const GraphMLAttributes &attributes, const char *name,
                        const std::string &absent) {
  std::string value;
  return attributes.find(name, value) ? value : absent;
}

} // namespace

GraphMLBuilder::GraphMLBuilder(const std::string &fileName, GraphFileError *error)
    : fileName(fileName), error(error) {}

GraphMLBuilder::~GraphMLBuilder() = default;

bool GraphMLBuilder::fail(long line, const std::string &message) {
  return failGraphFile(error, fileName, line, message);
}

// The innermost open element decides which names mean something. Skip, ReadDefault and ReadValue
// push no frame.
GraphMLBuilder::Next GraphMLBuilder::startElement(std::string_view uri, std::string_view name,
                                                  const GraphMLAttributes &attributes, long line) {
  if (!uri.empty() && uri != std::string_view(graphml::kNamespace))
    return Next::Skip; // another tool's extension
  if (stack.empty())
    return startRoot(name, line);
  switch (stack.back().context) {
  case Context::GraphML:
    if (name == "key")
      return declareKey(attributes, line);
    if (name == "graph") {
      if (graphSeen)
        return fail(line, "the file holds more than one graph"), Next::Fail;
      // From here on declareKey() refuses further keys, so the pointers into `keys` that slots and
      // waiting values hold stay valid.
      graphSeen = true;
      return createProperties() ? beginGraph() : Next::Fail;
    }
    if (name == "data")
      return beginData(attributes, "graphml", line);
    break;
  case Context::Key:
    if (name != "default")
      return Next::Skip;
    // keyDefault() receives only the text, so the line is kept for its message.
    defaultLine = line;
    return Next::ReadDefault;
  case Context::Graph:
    if (name == "node")
      return beginNode(attributes, line);
    if (name == "edge")
      return beginEdge(attributes, line);
    if (name == "hyperedge")
      return fail(line, "hyperedges are not supported"), Next::Fail;
    if (name == "data")
      return beginData(attributes, "graph", line);
    break;
  case Context::Node:
  case Context::Edge:
    if (name == "data")
      return beginData(attributes, stack.back().context == Context::Node ? "node" : "edge", line);
    // A nested graph gets a frame but no graph of its own: its nodes and edges join the one being
    // built.
    if (name == "graph")
      return beginGraph();
    break;
  }
  // Reached for a key inside a graph, node or edge; one directly under the root is handled above.
  if (name == "key")
    return fail(line, "keys must be declared before the graph"), Next::Fail;
  return Next::Skip; // <desc>, <port>, <locator> and the like
}

GraphMLBuilder::Next GraphMLBuilder::startRoot(std::string_view name, long line) {
  if (name != "graphml")
    return fail(line, "not a GraphML file: the document starts with <" + std::string(name) + ">"),
           Next::Fail;
  rootSeen = true;
  stack.push_back({Context::GraphML});
  return Next::Descend;
}

bool GraphMLBuilder::endElement() {
  // Copied because the frame is gone after the pop. Only a key has work left at its end, when its
  // default, if any, has been read.
  const Context ended = stack.back().context;
  stack.pop_back();
  return ended != Context::Key || addKey();
}

GraphMLBuilder::Next GraphMLBuilder::declareKey(const GraphMLAttributes &attributes, long line) {
  if (graphSeen)
    return fail(line, "keys must be declared before the graph"), Next::Fail;
  // The key is gathered in a member until its element ends, so that keyDefault() can still add to
  // it.
  key = GraphMLKey();
  key.line = line;
  key.id = attributeOr(attributes, "id", "");
  if (key.id.empty())
    return fail(line, "a <key> has no id"), Next::Fail;
  if (keys.count(key.id))
    return fail(line, "the key id " + quoteForMessage(key.id) + " is declared twice"), Next::Fail;
  key.domain = attributeOr(attributes, "for", "all");
  if (!isKnownDomain(key.domain))
    return fail(line, "the key " + quoteForMessage(key.id) + " is for " +
                          quoteForMessage(key.domain) + ", which is not a GraphML element kind"),
           Next::Fail;
  std::string type;
  // Remembered because it also decides below whether a key without attr.name is named after its
  // id.
  const bool typed = attributes.find("attr.type", type);
  if (!typed)
    type = "string";
  static const std::map<std::string, GraphMLValueType> types = {
      {"boolean", GraphMLValueType::Boolean}, {"int", GraphMLValueType::Int},
      {"long", GraphMLValueType::Long},       {"float", GraphMLValueType::Float},
      {"double", GraphMLValueType::Double},   {"string", GraphMLValueType::String}};
  const auto known = types.find(type);
  if (known == types.end())
    return fail(line, "the key " + quoteForMessage(key.id) + " has the unknown type " +
                          quoteForMessage(type)),
           Next::Fail;
  key.type = known->second;
  // A native type name takes precedence over attr.type, though an unknown attr.type has already
  // failed above.
  if (attributes.find(graphml::kTypeAttribute, key.nativeType)) {
    const auto &names = Graph::propertyTypeNames();
    if (std::find(names.begin(), names.end(), key.nativeType) == names.end())
      return fail(line, "the key " + quoteForMessage(key.id) + " names the unknown property type " +
                            quoteForMessage(key.nativeType)),
             Next::Fail;
    key.type = GraphMLValueType::Native;
  }
  // A key "d0" of type "int" without attr.name gets the name "d0". With neither attribute it stays
  // nameless, as do keys for other element kinds, and a nameless key gets no property and has its
  // data skipped.
  const bool valued = key.domain == "node" || key.domain == "edge" || key.domain == "all";
  if (valued && !attributes.find("attr.name", key.name) && typed)
    key.name = key.id;
  stack.push_back({Context::Key});
  return Next::Descend;
}

bool GraphMLBuilder::keyDefault(const std::string &text) {
  key.defaultText = text;
  // Text that counts as missing for this key is the same as having no default.
  key.hasDefault = !isMissing(key, key.defaultText);
  // The default of an "all" key has to be valid for nodes and for edges, so it is checked in both
  // rounds; a "node" or "edge" key is checked in one. Nameless keys are passed over, as no
  // property will take their default.
  for (bool forEdge : {false, true})
    if (key.hasDefault && !key.name.empty() && key.domain != (forEdge ? "node" : "edge") &&
        !isValidText(key, forEdge, key.defaultText))
      return fail(defaultLine, "the default " + quoteForMessage(key.defaultText) + " of key " +
                                   quoteForMessage(key.id) + " is not " +
                                   describe(key.type, key.nativeType));
  return true;
}

bool GraphMLBuilder::addKey() {
  // Keeps the document's order, in which createProperties() makes the columns.
  keyOrder.push_back(key.id);
  keys.emplace(key.id, key);
  return true;
}

// One property per attribute name, made when the graph starts (every key has been read).
bool GraphMLBuilder::createProperties() {
  graph = std::make_unique<Graph>();
  std::map<std::string, std::size_t> byName;
  for (const std::string &id : keyOrder) {
    GraphMLKey &declared = keys.find(id)->second;
    if (declared.name.empty())
      continue;
    // A node key and an edge key both named "weight" share one column: the second finds the index
    // of the first here.
    auto [at, added] = byName.emplace(declared.name, columns.size());
    if (added)
      columns.push_back(
          {declared.name, declared.type, declared.nativeType, nullptr, nullptr, nullptr});
    GraphMLSlot &slot = columns[at->second];
    declared.slot = at->second;
    // Each key of the column can change its type, which is why the properties are made in a second
    // loop, once the types are settled.
    slot.type = commonType(slot.type, slot.nativeType, declared.type, declared.nativeType);
    if (slot.type != GraphMLValueType::Native)
      slot.nativeType.clear();
    // Nameless keys are gone by now, so the domain is "node", "edge" or "all", and "all" sets both
    // flags.
    const bool forNodes = declared.domain != "edge", forEdges = declared.domain != "node";
    // A column has room for one key per element kind, so an "all" key clashes with a "node" key of
    // the same name.
    if ((forNodes && slot.nodeKey) || (forEdges && slot.edgeKey))
      return fail(declared.line, "two keys declare the " +
                                     std::string(forNodes && slot.nodeKey ? "node" : "edge") +
                                     " attribute " + quoteForMessage(declared.name));
    if (forNodes)
      slot.nodeKey = &declared;
    if (forEdges)
      slot.edgeKey = &declared;
  }
  for (GraphMLSlot &slot : columns) {
    slot.property = graph->addPropertyOfType(typeNameOf(slot.type, slot.nativeType), slot.name);
    // Both defaults are tested before either is set. The graph has no nodes yet, so widening here
    // has no values to move.
    for (const GraphMLKey *declared : {slot.nodeKey, slot.edgeKey})
      if (declared && declared->hasDefault && declared->type == GraphMLValueType::Long &&
          !fitsProperty(slot, declared->defaultText))
        widenToDouble(slot);
    if (slot.nodeKey && slot.nodeKey->hasDefault)
      slot.property->setAllNodeStringValue(slot.nodeKey->defaultText);
    if (slot.edgeKey && slot.edgeKey->hasDefault)
      slot.property->setAllEdgeStringValue(slot.edgeKey->defaultText);
  }
  return true;
}

// A long value beyond 32 bits turns the int property into a double one, keeping what it holds.
void GraphMLBuilder::widenToDouble(GraphMLSlot &slot) {
  // The cast relies on callers coming here only after fitsProperty() returned false, which it does
  // for int properties alone.
  auto *old = static_cast<IntegerProperty *>(slot.property);
  const int nodeDefault = old->getNodeDefaultValue(), edgeDefault = old->getEdgeDefaultValue();
  // The values are copied out before the property is deleted. Those equal to the default are left
  // out, since the new defaults cover them.
  std::vector<std::pair<node, int>> nodeValues;
  std::vector<std::pair<edge, int>> edgeValues;
  for (node n : graph->nodes())
    if (old->getNodeValue(n) != nodeDefault)
      nodeValues.emplace_back(n, old->getNodeValue(n));
  for (edge e : graph->edges())
    if (old->getEdgeValue(e) != edgeDefault)
      edgeValues.emplace_back(e, old->getEdgeValue(e));
  // The name has to be free before a property of another type can take it.
  graph->delProperty(slot.name);
  auto *widened = graph->getProperty<DoubleProperty>(slot.name);
  widened->setAllNodeValue(nodeDefault);
  widened->setAllEdgeValue(edgeDefault);
  for (const auto &[n, v] : nodeValues)
    widened->setNodeValue(n, v);
  for (const auto &[e, v] : edgeValues)
    widened->setEdgeValue(e, v);
  // Callers go on to set values through the slot, so it must not keep pointing to the deleted
  // property.
  slot.property = widened;
}

GraphMLBuilder::Next GraphMLBuilder::beginGraph() {
  stack.push_back({Context::Graph});
  return Next::Descend;
}

GraphMLBuilder::Next GraphMLBuilder::beginNode(const GraphMLAttributes &attributes, long line) {
  // The string is reused between elements; clearing it keeps a missing id from showing the text of
  // an earlier one.
  attribute.clear();
  attributes.find("id", attribute);
  if (attribute.empty())
    return fail(line, "a <node> has no id"), Next::Fail;
  const node n = graph->addNode();
  // Each added node also adds one id, so a place in `nodeIds` equals the node's id. beginEdge()
  // and value() make nodes straight from such numbers.
  const std::size_t earlier = nodeIds.add(attribute);
  if (earlier != GraphMLNodeIds::none)
    return fail(line, "the node id " + quoteForMessage(attribute) +
                          " is used twice (first on line " + std::to_string(nodeLines[earlier]) +
                          ")"),
           Next::Fail;
  nodeLines.push_back(line);
  stack.push_back({Context::Node, n.id});
  return Next::Descend;
}

GraphMLBuilder::Next GraphMLBuilder::beginEdge(const GraphMLAttributes &attributes, long line) {
  std::string target;
  if (!attributes.find("source", attribute) || !attributes.find("target", target))
    return fail(line, "an <edge> needs a source and a target"), Next::Fail;
  // While every edge so far has joined known nodes, edges go into the graph as they come, in the
  // document's order; from the first that names a node yet to come, they wait for the end.
  const std::size_t source = nodeIds.find(attribute), end = nodeIds.find(target);
  // If edges 0 and 1 join known nodes and edge 2 does not, edge 2 waits and so does each later
  // one, even if its ends are known. Letting edge 3 go ahead would give it the id 2.
  if (!edges.size() && source != GraphMLNodeIds::none && end != GraphMLNodeIds::none)
    graph->addEdge(node(unsigned(source)), node(unsigned(end)));
  else
    edges.add(attribute, target, line, nodeIds);
  // Counts edges in the graph and waiting ones alike, so the place is the id the edge has or will
  // get.
  stack.push_back({Context::Edge, edgeCount++});
  return Next::Descend;
}

// A <data> of an element of the given kind: checked against its key, then read for nodes and
// edges; any other value is skipped.
GraphMLBuilder::Next GraphMLBuilder::beginData(const GraphMLAttributes &attributes,
                                               const char *elementKind, long line) {
  attribute.clear();
  attributes.find("key", attribute);
  const auto found = keys.find(attribute);
  if (found == keys.end())
    return fail(line, "the data refers to the undeclared key " + quoteForMessage(attribute)),
           Next::Fail;
  const GraphMLKey &declared = found->second;
  // Checked before anything is skipped, so a key used on the wrong kind of element fails even if
  // its value would not be read.
  if (declared.domain != "all" && declared.domain != elementKind)
    return fail(line, "the key " + quoteForMessage(attribute) + " is declared for " +
                          declared.domain + " elements, not for " + elementKind + " elements"),
           Next::Fail;
  const Frame &frame = stack.back();
  if (declared.name.empty() || (frame.context != Context::Node && frame.context != Context::Edge))
    return Next::Skip;
  // value() receives only the text, so the key, the line and a copy of the owner's frame are kept
  // for it.
  valueKey = &declared;
  valueLine = line;
  valueOwner = frame;
  return Next::ReadValue;
}

bool GraphMLBuilder::value(const std::string &text) {
  const GraphMLKey &declared = *valueKey;
  // The element then keeps the property's default.
  if (isMissing(declared, text))
    return true;
  const bool forEdge = valueOwner.context == Context::Edge;
  GraphMLSlot &slot = columns[declared.slot];
  const auto notValid = [&] {
    return fail(valueLine, quoteForMessage(text) + " is not " +
                               describe(declared.type, declared.nativeType) + " (key " +
                               quoteForMessage(declared.id) + ")");
  };
  // The common case reads a value once, checking it as it is set; edge values wait for their edge
  // and, when they may widen the property, for all node values, which come first.
  const bool edgeInGraph = forEdge && valueOwner.place < graph->numberOfEdges();
  if ((!forEdge || edgeInGraph) && slotParsesLikeKey(slot, declared))
    return (forEdge ? slot.property->setEdgeStringValue(edge(valueOwner.place), text)
                    : slot.property->setNodeStringValue(node(valueOwner.place), text)) ||
           notValid();
  // The column's type may differ from the key's when two keys share it, so the text is first
  // checked against the type the key itself declares.
  if (!isValidText(declared, forEdge, text))
    return notValid();
  if (forEdge) {
    edges.addValue(valueOwner.place, &declared, text);
    return true;
  }
  // Widening replaces slot.property, so it has to come before the value is set.
  if (declared.type == GraphMLValueType::Long && !fitsProperty(slot, text))
    widenToDouble(slot);
  slot.property->setNodeStringValue(node(valueOwner.place), text);
  return true;
}

// Edges may name nodes that come later in the file, so they are added once every node is known.
bool GraphMLBuilder::addEdges() {
  const std::vector<node> &nodes = graph->nodes();
  std::vector<std::pair<node, node>> ends(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i)
    for (int which = 0; which < 2; ++which) {
      // Each end is looked up before any waiting edge is added, so an unknown id fails with the
      // line of its edge.
      const std::size_t place = edges.end(i, which, nodeIds);
      if (place == GraphMLNodeIds::none)
        return fail(edges.line(i),
                    std::string(which == 0 ? "the edge source " : "the edge target ") +
                        quoteForMessage(edges.unknownEndId(i, which)) +
                        " is not a node of the file");
      (which == 0 ? ends[i].first : ends[i].second) = nodes[place];
    }
  // These follow the edges added directly, so with two of those the first waiting edge gets the id
  // 2.
  graph->addEdges(ends);
  // Edges are the graph's own in the document's order: their places are their ids.
  for (const GraphMLPendingEdges::Value &value : edges.valuesByEdge()) {
    GraphMLSlot &slot = columns[value.key->slot];
    // The edges exist by now, so widening also carries over the edge values set so far.
    if (value.key->type == GraphMLValueType::Long && !fitsProperty(slot, value.text))
      widenToDouble(slot);
    slot.property->setEdgeStringValue(edge(unsigned(value.edge)), value.text);
  }
  return true;
}

void GraphMLBuilder::keepNodeIds() {
  // Ids that were all generated are not worth a property, and one the file itself declares under
  // this name is left as it is.
  if (nodeIds.allGenerated() || graph->existProperty(graphml::kNodeIdProperty))
    return;
  auto *ids = graph->getProperty<StringProperty>(graphml::kNodeIdProperty);
  const auto &nodes = graph->nodes();
  // Nodes and their ids were added in step, so index i means the same node in both.
  for (std::size_t i = 0; i < nodes.size(); ++i)
    ids->setNodeValue(nodes[i], nodeIds.id(i));
}

// To be called once, after the last element has ended: the graph is moved out to the caller and
// the builder keeps none.
std::unique_ptr<Graph> GraphMLBuilder::finish() {
  if (!rootSeen) {
    fail(0, "not a GraphML file: there is no <graphml> element");
    return nullptr;
  }
  if (!graphSeen) {
    fail(0, "the file holds no <graph> element");
    return nullptr;
  }
  if (!addEdges())
    return nullptr;
  keepNodeIds();
  return std::move(graph);
}

} // namespace dov
