/*
 * Stores a graph as parallel arrays indexed by element id, with a map of named properties beside
 * them. Adding appends to the arrays and deleting only clears an alive flag, so ids stay stable.
 * The ascending lists behind nodes() and edges() are extended while current and rebuilt on the
 * first read after a deletion. Observers hear of additions and removed properties after the
 * change, but of deleted elements before it, while the element can still be queried.
 */
#include "dovrel/core/Graph.h"

#include <algorithm>

namespace dov {

namespace {

// Room for `more` elements, growing at least geometrically so that many small batches stay linear.
template <typename Vector> void makeRoom(Vector &vector, std::size_t more) {
  // Reserving only what is needed would defeat geometric growth: with 100 elements in a capacity
  // of 100, one more reserves 200, not 101.
  const std::size_t needed = vector.size() + more;
  if (vector.capacity() < needed)
    vector.reserve(std::max(needed, 2 * vector.capacity()));
}

} // namespace

Graph::Graph() = default;

Graph::~Graph() {
  // Properties go first, taken out of the graph before they die, so that observers reacting to
  // their deletion see a consistent graph.
  auto dying = std::move(properties);
  // The standard does not promise that a moved-from map is empty, so it is emptied before the
  // first property dies.
  properties.clear();
  dying.clear();
}

node Graph::addNode() {
  const node n(static_cast<unsigned>(nodeAlive.size()));
  nodeAlive.push_back(true);
  incidence.emplace_back();
  ++nodeCount;
  // A stale list is left alone, since the next nodes() call rebuilds it with this node included. A
  // current one stays ascending because the new id is the largest.
  if (!nodeListStale)
    nodeList.push_back(n);
  sendEvent(Event::Type::AddNode, n.id);
  return n;
}

std::vector<node> Graph::addNodes(unsigned count) {
  makeRoom(nodeAlive, count);
  makeRoom(incidence, count);
  if (!nodeListStale)
    makeRoom(nodeList, count);
  std::vector<node> added;
  added.reserve(count);
  for (unsigned i = 0; i < count; ++i)
    added.push_back(addNode());
  return added;
}

edge Graph::addEdge(node s, node t) {
  const edge e = appendEdge(s, t);
  if (e.isValid())
    sendEvent(Event::Type::AddEdge, e.id);
  return e;
}

edge Graph::appendEdge(node s, node t) {
  // A dead or invalid end gives an invalid edge, and no id is used up.
  if (!isElement(s) || !isElement(t))
    return edge();
  const edge e(static_cast<unsigned>(edgeAlive.size()));
  edgeAlive.push_back(true);
  edgeEnds.emplace_back(s, t);
  incidence[s.id].push_back(e);
  // A loop is listed once at its node, so it adds 1 to deg, not 2.
  if (t != s)
    incidence[t.id].push_back(e);
  ++edgeCount;
  if (!edgeListStale)
    edgeList.push_back(e);
  return e;
}


std::vector<edge> Graph::addEdges(const std::vector<std::pair<node, node>> &ends) {
  // Counts the new edges per node first, so that each incidence list is enlarged once. The pairs
  // (0,1), (0,2), (3,3) give node 0 a count of 2 and nodes 1, 2 and 3 a count of 1.
  std::vector<unsigned> added(nodeAlive.size(), 0);
  for (const auto &[s, t] : ends)
    if (isElement(s) && isElement(t)) {
      ++added[s.id];
      added[t.id] += t != s;
    }
  for (unsigned id = 0; id < added.size(); ++id)
    if (added[id] > 0)
      makeRoom(incidence[id], added[id]);
  makeRoom(edgeAlive, ends.size());
  makeRoom(edgeEnds, ends.size());
  if (!edgeListStale)
    makeRoom(edgeList, ends.size());
  std::vector<edge> edges;
  edges.reserve(ends.size());
  // One check serves the whole batch: with no observers at the start, no callback runs during the
  // loop that could register one.
  const bool heard = hasObservers();
  // A pair with an unusable end still puts an invalid edge in the result, so edges[i] belongs to
  // ends[i].
  for (const auto &[s, t] : ends)
    edges.push_back(heard ? addEdge(s, t) : appendEdge(s, t));
  return edges;
}

void Graph::delEdge(edge e) {
  if (!isElement(e))
    return;
  // Sent while the edge is still alive, so that observers can read its ends and values.
  sendEvent(Event::Type::DelEdge, e.id);
  // For a loop both passes visit the same list, and the second finds nothing to erase.
  for (node end : {edgeEnds[e.id].first, edgeEnds[e.id].second}) {
    auto &list = incidence[end.id];
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
  }
  edgeAlive[e.id] = false;
  --edgeCount;
  edgeListStale = true;
}

void Graph::delNode(node n) {
  if (!isElement(n))
    return;
  // A copy, because delEdge erases from incidence[n.id] while this loop runs.
  const std::vector<edge> touching = incidence[n.id];
  for (edge e : touching)
    delEdge(e);
  sendEvent(Event::Type::DelNode, n.id);
  nodeAlive[n.id] = false;
  --nodeCount;
  nodeListStale = true;
}

const std::vector<node> &Graph::nodes() const {
  if (nodeListStale) {
    nodeList.clear();
    nodeList.reserve(nodeCount);
    for (unsigned id = 0; id < nodeAlive.size(); ++id)
      if (nodeAlive[id])
        nodeList.emplace_back(id);
    nodeListStale = false;
  }
  return nodeList;
}

const std::vector<edge> &Graph::edges() const {
  if (edgeListStale) {
    edgeList.clear();
    edgeList.reserve(edgeCount);
    for (unsigned id = 0; id < edgeAlive.size(); ++id)
      if (edgeAlive[id])
        edgeList.emplace_back(id);
    edgeListStale = false;
  }
  return edgeList;
}

node Graph::getOneNode() const {
  const auto &all = nodes();
  return all.empty() ? node() : all.front();
}

// Expects n to be an end of e: a node other than the source gets the source back. For a loop the
// answer is n itself.
node Graph::opposite(edge e, node n) const {
  const auto &[s, t] = edgeEnds[e.id];
  return s == n ? t : s;
}

bool Graph::existProperty(const std::string &name) const { return properties.count(name) > 0; }

PropertyInterface *Graph::getProperty(const std::string &name) const {
  auto found = properties.find(name);
  return found == properties.end() ? nullptr : found->second.get();
}

// The name must be free, as getProperty<Property> checks beforehand: emplace keeps an existing
// entry, and the new property would not be stored.
PropertyInterface *Graph::addProperty(std::unique_ptr<PropertyInterface> property) {
  PropertyInterface *raw = property.get();
  const std::string name = raw->getName();
  properties.emplace(name, std::move(property));
  sendEvent(Event::Type::AddProperty, 0, name);
  return raw;
}

PropertyInterface *Graph::addPropertyOfType(const std::string &typeName,
                                            const std::string &name) {
  // Checked here because getProperty<Property> would hand back an existing property of the same
  // type instead of null.
  if (name.empty() || existProperty(name))
    return nullptr;
  if (typeName == "double")
    return getProperty<DoubleProperty>(name);
  if (typeName == "string")
    return getProperty<StringProperty>(name);
  if (typeName == "int")
    return getProperty<IntegerProperty>(name);
  if (typeName == "layout")
    return getProperty<LayoutProperty>(name);
  if (typeName == "size")
    return getProperty<SizeProperty>(name);
  if (typeName == "color")
    return getProperty<ColorProperty>(name);
  if (typeName == "bool")
    return getProperty<BooleanProperty>(name);
  return nullptr;
}

std::vector<std::string> Graph::getProperties() const {
  std::vector<std::string> names;
  names.reserve(properties.size());
  for (const auto &entry : properties)
    names.push_back(entry.first);
  return names;
}

void Graph::delProperty(const std::string &name) {
  auto found = properties.find(name);
  if (found == properties.end())
    return;
  // Out of the graph before anyone hears of it, destroyed last.
  std::unique_ptr<PropertyInterface> dying = std::move(found->second);
  properties.erase(found);
  sendEvent(Event::Type::DelProperty, 0, name);
}

// Holds the same words that addPropertyOfType accepts; a new type has to be added in both places.
const std::vector<std::string> &Graph::propertyTypeNames() {
  static const std::vector<std::string> names = {"double", "string", "int",  "layout",
                                                 "size",   "color",  "bool"};
  return names;
}

} // namespace dov
