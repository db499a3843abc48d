/*
 * Reads a GraphML document token by token into a graph. The parser keeps a stack of open elements,
 * which tells what an inner tag belongs to. Keys are collected first, and the start of the graph
 * turns them into properties. Nodes and their values are then stored at once, while edges wait in
 * a list until the document has ended. A step that finds a fault records it and returns false, and
 * the whole reading then returns null. What the XML reader takes in for one token is limited by a
 * byte budget, which has to be renewed as reading goes on.
 */
#include "agreement/reference/GraphMLReader.h"

#include "dovrel/core/io/GraphMLFormat.h"
#include "dovrel/core/io/ReadBudget.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <unordered_map>

namespace dov::reference {

namespace {

// Value types of GraphML keys; Native stands for a property type named by the dovrel.type
// attribute.
enum class ValueType { Boolean, Int, Long, Float, Double, String, Native };

// A declared <key>. Slots and pending edges point to these objects, so they must not move once
// they are stored.
struct Key {
  std::string id;
  // "node", "edge", "all", "graph", "graphml", "hyperedge", "port" or "endpoint".
  std::string domain;
  // Empty for keys whose values are skipped: extension data and graph-level attributes.
  std::string name;
  ValueType type = ValueType::String;
  std::string nativeType;
  bool hasDefault = false;
  std::string defaultText;
  long line = 0;
  // Index into Parser::columns, set by createProperties() and meaningful only for a key with a
  // name.
  std::size_t slot = 0;
};

// One property, shared by the keys of the same name.
struct Slot {
  std::string name;
  // Holds the values of both keys, so it can be wider than the type of either.
  ValueType type = ValueType::String;
  std::string nativeType;
  // widenToDouble() replaces this pointer, so it has to be read from the slot each time and not
  // kept across a call.
  PropertyInterface *property = nullptr;
  // Null when no key serves nodes; the same goes for edgeKey. Both point to the same key if it is
  // declared for "all".
  const Key *nodeKey = nullptr;
  const Key *edgeKey = nullptr;
};

// An edge as it was read. Its ends are still ids, and its values are text that was already checked
// against the key.
struct PendingEdge {
  std::string source;
  std::string target;
  long line = 0;
  std::vector<std::pair<const Key *, std::string>> values;
};

enum class Context { GraphML, Graph, Node, Edge };

struct Frame {
  Context context;
  // Set only for Context::Node.
  node n;
  // Used only for Context::Edge. It is an index and not a pointer because pendingEdges may move
  // its elements when it grows.
  std::size_t edgeIndex = 0;
};

// from_chars skips no blanks and takes no plus sign, so both are removed by hand: " +42 " gives
// 42. The plus stays in front of a minus, so that "+-5" fails. Blank text and numbers beyond 64
// bits fail as well.
bool parseLong(const std::string &text, std::int64_t &value) {
  const char *p = text.data();
  const char *end = p + text.size();
  while (p < end && std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  while (end > p && std::isspace(static_cast<unsigned char>(end[-1])))
    --end;
  if (p < end && *p == '+' && p + 1 < end && p[1] != '-')
    ++p;
  const auto result = std::from_chars(p, end, value);
  return result.ec == std::errc() && result.ptr == end && p < end;
}

bool isNumeric(ValueType type) {
  return type == ValueType::Int || type == ValueType::Long || type == ValueType::Float ||
         type == ValueType::Double;
}

// The type that holds the values of both keys sharing a name.
ValueType commonType(ValueType a, const std::string &nativeA, ValueType b,
                     const std::string &nativeB) {
  if (a == b && (a != ValueType::Native || nativeA == nativeB))
    return a;
  // Int with Long gives Long, and Int with Float gives Double. A native type is not numeric here,
  // so even a native "int" beside a plain Int ends as String.
  if (isNumeric(a) && isNumeric(b)) {
    const bool whole = (a == ValueType::Int || a == ValueType::Long) &&
                       (b == ValueType::Int || b == ValueType::Long);
    return whole ? ValueType::Long : ValueType::Double;
  }
  return ValueType::String;
}

const char *typeNameOf(ValueType type, const std::string &nativeType) {
  switch (type) {
  case ValueType::Boolean:
    return "bool";
  case ValueType::Int:
  // A long key starts with an int property too. widenToDouble() replaces it once a value does not
  // fit.
  case ValueType::Long:
    return "int";
  case ValueType::Float:
  case ValueType::Double:
    return "double";
  case ValueType::String:
    return "string";
  case ValueType::Native:
    // Points into the caller's string, so the result is usable only as long as that string lives.
    return nativeType.c_str();
  }
  return "string";
}

// "a double value", "an int value" and so on.
std::string describe(ValueType type, const std::string &nativeType) {
  switch (type) {
  case ValueType::Boolean:
    return "a boolean value";
  case ValueType::Int:
    return "an int value";
  case ValueType::Long:
    return "a long value";
  case ValueType::Float:
    return "a float value";
  case ValueType::Double:
    return "a double value";
  case ValueType::String:
    return "a string value";
  case ValueType::Native:
    break;
  }
  return (nativeType == "int" ? "an " : "a ") + nativeType + " value";
}

// A blank value of a key that is not a string key is a missing one: the default stays.
bool isMissing(const Key &key, const std::string &text) {
  // For a string, blank or empty text is a value of its own.
  if (key.type == ValueType::String ||
      (key.type == ValueType::Native && key.nativeType == "string"))
    return false;
  // Also true for empty text, so an empty <data> element of an int key counts as missing.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Whether the text is a value of the key's type, for a node or an edge.
bool isValidText(const Key &key, bool forEdge, const std::string &text) {
  switch (key.type) {
  case ValueType::Boolean: {
    bool v = false;
    return BooleanType::fromString(v, text);
  }
  case ValueType::Int: {
    int v = 0;
    return IntegerType::fromString(v, text);
  }
  case ValueType::Long: {
    std::int64_t v = 0;
    // Tests the 64-bit range only. Whether the value also fits the property is decided later by
    // fitsProperty().
    return parseLong(text, v);
  }
  case ValueType::Float:
  case ValueType::Double: {
    double v = 0;
    return parseDouble(text, v);
  }
  case ValueType::String:
    return true;
  case ValueType::Native:
    break;
  }
  const std::string &type = key.nativeType;
  if (type == "layout") {
    Coord c;
    std::vector<Coord> bends;
    // The one type that differs between nodes and edges: a node has a single point, an edge a list
    // of bends.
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
  // A native type without a branch above is refused, so a new property type needs one here before
  // its values can be read.
  return type == "string";
}

bool isKnownDomain(const std::string &domain) {
  for (const char *known :
       {"node", "edge", "all", "graph", "graphml", "hyperedge", "port", "endpoint"})
    if (domain == known)
      return true;
  return false;
}

std::string text(const QStringRef &ref) { return ref.toString().toStdString(); }

// Far beyond any value or tag of a graph, yet held in a few hundred MB as text.
constexpr qint64 kMaxPieceBytes = qint64(64) << 20;

// Reads one document: run() moves the graph out at the end, so it can be called only once. The
// device, the file name and the progress callback are held by reference and must outlive the
// parser.
class Parser {
public:
  Parser(QIODevice &device, const std::string &fileName, GraphFileError *error,
         const GraphFileProgress &progress)
      : device(device), budget(device, kMaxPieceBytes), xml(&budget), fileName(fileName),
        error(error), progress(progress) {}

  std::unique_ptr<Graph> run() {
    // atEnd() also becomes true on an XML error, so a broken document leaves the loop here and is
    // reported by the check after it.
    while (!xml.atEnd()) {
      readNext();
      // The callback is asked on every 4096th token only, which keeps its cost small for large
      // files.
      if (progress && ++tokens % 4096 == 0 && !reportProgress())
        return nullptr;
      bool ok = true;
      switch (xml.tokenType()) {
      case QXmlStreamReader::DTD:
        // Refused where they are declared, before a reference could expand a short text into a
        // huge one. A DTD without entities is accepted.
        if (!xml.entityDeclarations().isEmpty())
          ok = fail(xml.lineNumber(), "the file declares XML entities, which are not accepted");
        break;
      case QXmlStreamReader::EntityReference:
        ok = fail(xml.lineNumber(), "reference to an undeclared entity &" + text(xml.name()) + ";");
        break;
      case QXmlStreamReader::StartElement:
        ok = startElement();
        break;
      case QXmlStreamReader::EndElement:
        // Only the end of an element that pushed a frame arrives here. skipElement(), readKey()
        // and readData() consume the end tags of their own elements.
        if (!stack.empty())
          stack.pop_back();
        break;
      default:
        break;
      }
      if (!ok)
        return nullptr;
    }
    // Checked before the two tests below, or a document that breaks off early would be reported as
    // one without a graph.
    if (!xmlIsSound())
      return nullptr;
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
    if (progress)
      progress(1);
    return std::move(graph);
  }

private:
  bool fail(long line, const std::string &message) {
    return failGraphFile(error, fileName, line, message);
  }

  // The next token, with a fresh budget for the one after it.
  void readNext() {
    xml.readNext();
    budget.renew();
  }

  bool xmlIsSound() {
    if (!xml.hasError())
      return true;
    // Asked before the general message, so that a piece of text that is too long is not reported
    // as malformed XML.
    if (budget.spent())
      return fail(xml.lineNumber(), "a text, tag or comment longer than " +
                                        std::to_string(budget.budget() >> 20) +
                                        " MiB, more than this reader takes");
    return fail(xml.lineNumber(), "malformed XML: " + xml.errorString().toStdString());
  }

  // False only when the caller cancels. A device without a known size reports nothing. Reading
  // takes 0 to 0.95, so half of the file gives 0.475, and the rest is left for adding the edges.
  bool reportProgress() {
    const qint64 size = device.size();
    if (size <= 0 || device.isSequential())
      return true;
    if (!progress(0.95 * double(device.pos()) / double(size)))
      return cancelGraphFile(error, fileName);
    return true;
  }

  // Token by token, so that a large element of another tool costs no more than its largest token.
  bool skipElement() {
    // The start tag has already been read, hence the depth of 1. The loop ends with the matching
    // end tag as the current token, or at an XML error.
    for (int depth = 1; depth > 0 && !xml.atEnd();) {
      readNext();
      if (xml.isStartElement())
        ++depth;
      else if (xml.isEndElement())
        --depth;
    }
    return xmlIsSound();
  }

  bool startElement() {
    const QStringRef uri = xml.namespaceUri();
    // Elements without a namespace count as GraphML. This comes before the test of the root, so a
    // document with a foreign root is skipped whole, and run() then finds no <graphml> element.
    if (!uri.isEmpty() && uri != QLatin1String(graphml::kNamespace))
      return skipElement(); // another tool's extension
    const QStringRef name = xml.name();
    if (stack.empty()) {
      if (name != QLatin1String("graphml"))
        return fail(xml.lineNumber(),
                    "not a GraphML file: the document starts with <" + text(name) + ">");
      rootSeen = true;
      stack.push_back({Context::GraphML, node(), 0});
      return true;
    }
    switch (stack.back().context) {
    case Context::GraphML:
      if (name == QLatin1String("key"))
        return readKey();
      if (name == QLatin1String("graph")) {
        if (graphSeen)
          return fail(xml.lineNumber(), "the file holds more than one graph");
        graphSeen = true;
        // The properties must exist before the first node, because node values are stored as soon
        // as they are read.
        return createProperties() && beginGraph();
      }
      if (name == QLatin1String("data"))
        return readData("graphml");
      break;
    case Context::Graph:
      if (name == QLatin1String("node"))
        return beginNode();
      if (name == QLatin1String("edge"))
        return beginEdge();
      if (name == QLatin1String("hyperedge"))
        return fail(xml.lineNumber(), "hyperedges are not supported");
      if (name == QLatin1String("data"))
        return readData("graph");
      break;
    case Context::Node:
      if (name == QLatin1String("data"))
        return readData("node");
      // A nested graph only pushes a frame. Its nodes and edges join the one graph, and the
      // nesting itself is not kept.
      if (name == QLatin1String("graph"))
        return beginGraph();
      break;
    case Context::Edge:
      if (name == QLatin1String("data"))
        return readData("edge");
      if (name == QLatin1String("graph"))
        return beginGraph();
      break;
    }
    // Reached by a key inside a graph, node or edge; one that follows the closed graph is refused
    // in readKey().
    if (name == QLatin1String("key"))
      return fail(xml.lineNumber(), "keys must be declared before the graph");
    return skipElement(); // <desc>, <port>, <locator> and the like
  }

  bool readKey() {
    // The properties were made when the graph started, so a later key would have none.
    if (graphSeen)
      return fail(xml.lineNumber(), "keys must be declared before the graph");
    const QXmlStreamAttributes attributes = xml.attributes();
    Key key;
    key.line = xml.lineNumber();
    key.id = text(attributes.value("id"));
    if (key.id.empty())
      return fail(key.line, "a <key> has no id");
    if (keys.count(key.id))
      return fail(key.line, "the key id " + quoteForMessage(key.id) + " is declared twice");
    key.domain = attributes.hasAttribute("for") ? text(attributes.value("for")) : "all";
    if (!isKnownDomain(key.domain))
      return fail(key.line, "the key " + quoteForMessage(key.id) + " is for " +
                                quoteForMessage(key.domain) +
                                ", which is not a GraphML element kind");
    const bool typed = attributes.hasAttribute("attr.type");
    // A key without a type is read as a string key, but `typed` stays false, which matters for its
    // name below.
    const std::string type = typed ? text(attributes.value("attr.type")) : "string";
    static const std::map<std::string, ValueType> types = {
        {"boolean", ValueType::Boolean}, {"int", ValueType::Int},
        {"long", ValueType::Long},       {"float", ValueType::Float},
        {"double", ValueType::Double},   {"string", ValueType::String}};
    const auto known = types.find(type);
    if (known == types.end())
      return fail(key.line, "the key " + quoteForMessage(key.id) + " has the unknown type " +
                                quoteForMessage(type));
    key.type = known->second;
    if (attributes.hasAttribute(graphml::kTypeAttribute)) {
      key.nativeType = text(attributes.value(graphml::kTypeAttribute));
      const auto &names = Graph::propertyTypeNames();
      if (std::find(names.begin(), names.end(), key.nativeType) == names.end())
        return fail(key.line, "the key " + quoteForMessage(key.id) +
                                  " names the unknown property type " +
                                  quoteForMessage(key.nativeType));
      // The native type replaces attr.type, which still had to be a known type to get this far.
      key.type = ValueType::Native;
    }
    // The name is attr.name, or else the id if a type is given: a node key "d3" with the type int
    // and no name becomes the property "d3". With neither attribute it stays unnamed, and its data
    // is skipped.
    const bool valued = key.domain == "node" || key.domain == "edge" || key.domain == "all";
    if (valued && attributes.hasAttribute("attr.name"))
      key.name = text(attributes.value("attr.name"));
    else if (valued && typed)
      key.name = key.id;
    while (xml.readNextStartElement()) {
      // This loop calls the XML reader directly and not through readNext(), so the budget has to
      // be renewed by hand.
      budget.renew();
      const QStringRef uri = xml.namespaceUri();
      const bool ours = uri.isEmpty() || uri == QLatin1String(graphml::kNamespace);
      if (ours && xml.name() == QLatin1String("default")) {
        // Taken before the text is read, because the reader then stands at the end of the element,
        // which may be lines further down.
        const long line = xml.lineNumber();
        key.defaultText =
            xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).toStdString();
        budget.renew();
        if (!xmlIsSound())
          return false;
        key.hasDefault = !isMissing(key, key.defaultText);
        // The default is checked for each element kind that the key serves. A layout default of a
        // key for "all" must therefore be valid both as a point and as a list of bends.
        for (bool forEdge : {false, true})
          if (key.hasDefault && !key.name.empty() && key.domain != (forEdge ? "node" : "edge") &&
              !isValidText(key, forEdge, key.defaultText))
            return fail(line, "the default " + quoteForMessage(key.defaultText) + " of key " +
                                  quoteForMessage(key.id) + " is not " +
                                  describe(key.type, key.nativeType));
      } else if (!skipElement()) {
        return false;
      }
    }
    if (!xmlIsSound())
      return false;
    // The map sorts by id, so the order of the file is kept here and decides the order in which
    // properties are made.
    keyOrder.push_back(key.id);
    keys.emplace(key.id, key);
    return true;
  }

  // One property per attribute name, made when the graph starts (every key has been read).
  bool createProperties() {
    graph = std::make_unique<Graph>();
    std::map<std::string, std::size_t> byName;
    for (const std::string &id : keyOrder) {
      Key &key = keys.at(id);
      if (key.name.empty())
        continue;
      // A name seen before yields the index of its slot, so a node key and an edge key of the same
      // name share one property.
      auto [at, added] = byName.emplace(key.name, columns.size());
      if (added)
        columns.push_back({key.name, key.type, key.nativeType, nullptr, nullptr, nullptr});
      Slot &slot = columns[at->second];
      key.slot = at->second;
      slot.type = commonType(slot.type, slot.nativeType, key.type, key.nativeType);
      // A merged slot no longer has a native type, and a name left over would take part in the
      // next comparison.
      if (slot.type != ValueType::Native)
        slot.nativeType.clear();
      const bool forNodes = key.domain != "edge", forEdges = key.domain != "node";
      // A name can have one key for nodes and one for edges. A key for "all" takes both places, so
      // it tolerates no other key of its name.
      if ((forNodes && slot.nodeKey) || (forEdges && slot.edgeKey))
        return fail(key.line, "two keys declare the " +
                                  std::string(forNodes && slot.nodeKey ? "node" : "edge") +
                                  " attribute " + quoteForMessage(key.name));
      if (forNodes)
        slot.nodeKey = &key;
      if (forEdges)
        slot.edgeKey = &key;
    }
    for (Slot &slot : columns) {
      slot.property = graph->addPropertyOfType(typeNameOf(slot.type, slot.nativeType), slot.name);
      // Both defaults are examined before either is set, so neither reaches a property that cannot
      // hold it. A default of 3000000000 on one side makes the property double for both.
      for (const Key *key : {slot.nodeKey, slot.edgeKey})
        if (key && key->hasDefault && key->type == ValueType::Long &&
            !fitsProperty(slot, key->defaultText))
          widenToDouble(slot);
      if (slot.nodeKey && slot.nodeKey->hasDefault)
        slot.property->setAllNodeStringValue(slot.nodeKey->defaultText);
      if (slot.edgeKey && slot.edgeKey->hasDefault)
        slot.property->setAllEdgeStringValue(slot.edgeKey->defaultText);
    }
    return true;
  }

  // Whether a long value fits the slot's property as it is (an int property holds 32 bits).
  static bool fitsProperty(const Slot &slot, const std::string &value) {
    // Only an int property has the narrow range: 2147483647 fits and 2147483648 does not.
    if (slot.property->getTypename() != "int")
      return true;
    int v = 0;
    return IntegerType::fromString(v, value);
  }

  // A long value beyond 32 bits turns the int property into a double one, keeping what it holds.
  void widenToDouble(Slot &slot) {
    auto *old = static_cast<IntegerProperty *>(slot.property);
    // The property is deleted and made again under its name, so everything it holds is copied out
    // first. Values equal to the default are left out, since the new default covers them.
    const int nodeDefault = old->getNodeDefaultValue(), edgeDefault = old->getEdgeDefaultValue();
    std::vector<std::pair<node, int>> nodeValues;
    std::vector<std::pair<edge, int>> edgeValues;
    for (node n : graph->nodes())
      if (old->getNodeValue(n) != nodeDefault)
        nodeValues.emplace_back(n, old->getNodeValue(n));
    for (edge e : graph->edges())
      if (old->getEdgeValue(e) != edgeDefault)
        edgeValues.emplace_back(e, old->getEdgeValue(e));
    // `old` must not be used after this line.
    graph->delProperty(slot.name);
    auto *widened = graph->getProperty<DoubleProperty>(slot.name);
    widened->setAllNodeValue(nodeDefault);
    widened->setAllEdgeValue(edgeDefault);
    for (const auto &[n, v] : nodeValues)
      widened->setNodeValue(n, v);
    for (const auto &[e, v] : edgeValues)
      widened->setEdgeValue(e, v);
    // Later values reach the property through the slot, so this has to follow the replacement.
    slot.property = widened;
  }

  bool beginGraph() {
    stack.push_back({Context::Graph, node(), 0});
    return true;
  }

  bool beginNode() {
    const long line = xml.lineNumber();
    const std::string id = text(xml.attributes().value("id"));
    if (id.empty())
      return fail(line, "a <node> has no id");
    // Added before the id is checked. A repeated id leaves a surplus node, but the fault discards
    // the whole graph.
    const node n = graph->addNode();
    const auto [at, added] = nodesById.emplace(id, n);
    // emplace keeps the first node of the id, whose own number leads to its line. This relies on
    // nodes being numbered from 0 in the order they are added.
    if (!added)
      return fail(line, "the node id " + quoteForMessage(id) + " is used twice (first on line " +
                            std::to_string(nodeLines[at->second.id]) + ")");
    // The two lists grow together with the nodes, entry i for the i-th node; keepNodeIds() relies
    // on this too.
    nodeIds.push_back(id);
    nodeLines.push_back(line);
    stack.push_back({Context::Node, n, 0});
    return true;
  }

  bool beginEdge() {
    const QXmlStreamAttributes attributes = xml.attributes();
    PendingEdge pending;
    pending.line = xml.lineNumber();
    // An attribute that is present but empty passes here. addEdges() refuses it, because no node
    // can have an empty id.
    if (!attributes.hasAttribute("source") || !attributes.hasAttribute("target"))
      return fail(pending.line, "an <edge> needs a source and a target");
    pending.source = text(attributes.value("source"));
    pending.target = text(attributes.value("target"));
    // The index is taken before the push, so it is that of the entry added by the next line.
    stack.push_back({Context::Edge, node(), pendingEdges.size()});
    pendingEdges.push_back(std::move(pending));
    return true;
  }

  // A <data> of an element of the given kind: checked against its key, then kept for nodes and
  // edges; any other value is skipped.
  bool readData(const char *elementKind) {
    const long line = xml.lineNumber();
    const std::string keyId = text(xml.attributes().value("key"));
    const auto found = keys.find(keyId);
    if (found == keys.end())
      return fail(line, "the data refers to the undeclared key " + quoteForMessage(keyId));
    const Key &key = found->second;
    // A key for "all" may be used on any element; otherwise the kinds must be equal.
    if (key.domain != "all" && key.domain != elementKind)
      return fail(line, "the key " + quoteForMessage(keyId) + " is declared for " + key.domain +
                            " elements, not for " + elementKind + " elements");
    const Frame &frame = stack.back();
    const bool forNode = frame.context == Context::Node, forEdge = frame.context == Context::Edge;
    // Values of the graph itself and of unnamed keys are dropped, but only after their key was
    // found and matched.
    if (key.name.empty() || (!forNode && !forEdge))
      return skipElement();
    std::string value =
        xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).toStdString();
    budget.renew();
    // Asked before hasError(), whose message would blame the content for a value that is merely
    // too long.
    if (budget.spent())
      return xmlIsSound();
    if (xml.hasError())
      return fail(xml.lineNumber(), "the value of key " + quoteForMessage(keyId) +
                                        " must be text: " + xml.errorString().toStdString());
    if (isMissing(key, value))
      return true;
    if (!isValidText(key, forEdge, value))
      return fail(line, quoteForMessage(value) + " is not " + describe(key.type, key.nativeType) +
                            " (key " + quoteForMessage(keyId) + ")");
    // The edge does not exist yet, so its value waits with it. Checking it here lets the message
    // give the right line.
    if (forEdge) {
      pendingEdges[frame.edgeIndex].values.emplace_back(&key, std::move(value));
      return true;
    }
    Slot &slot = columns[key.slot];
    // Decided value by value, so a long key gets a double property only if one of its values needs
    // it. `slot` is a reference, so the next line already sees the new property.
    if (key.type == ValueType::Long && !fitsProperty(slot, value))
      widenToDouble(slot);
    slot.property->setNodeStringValue(frame.n, value);
    return true;
  }

  // Edges may name nodes that come later in the file, so they are added once every node is known.
  bool addEdges() {
    for (const PendingEdge &pending : pendingEdges) {
      node ends[2];
      const std::string *ids[2] = {&pending.source, &pending.target};
      for (int i = 0; i < 2; ++i) {
        const auto found = nodesById.find(*ids[i]);
        // This is where an edge to an unknown node is found, after the whole document was read, so
        // the message uses the line kept with the edge.
        if (found == nodesById.end())
          return fail(pending.line, std::string(i == 0 ? "the edge source " : "the edge target ") +
                                        quoteForMessage(*ids[i]) + " is not a node of the file");
        ends[i] = found->second;
      }
      const edge e = graph->addEdge(ends[0], ends[1]);
      for (const auto &[key, value] : pending.values) {
        Slot &slot = columns[key->slot];
        // Needed here as well, because edge values were only checked as 64-bit numbers when they
        // were read.
        if (key->type == ValueType::Long && !fitsProperty(slot, value))
          widenToDouble(slot);
        slot.property->setEdgeStringValue(e, value);
      }
    }
    return true;
  }

  void keepNodeIds() {
    bool generated = true;
    // Ids that are just the usual prefix followed by 0, 1, 2 and so on in file order tell nothing
    // beyond the position, so they are not stored. A single id that differs keeps them all.
    for (std::size_t i = 0; generated && i < nodeIds.size(); ++i)
      generated = nodeIds[i] == graphml::kNodeIdPrefix + std::to_string(i);
    // A property of this name that came from a key of the file is not overwritten.
    if (generated || graph->existProperty(graphml::kNodeIdProperty))
      return;
    auto *ids = graph->getProperty<StringProperty>(graphml::kNodeIdProperty);
    const auto &nodes = graph->nodes();
    // Pairs the i-th node with the i-th id, which holds because both follow the order of the file.
    for (std::size_t i = 0; i < nodes.size(); ++i)
      ids->setNodeValue(nodes[i], nodeIds[i]);
  }

  QIODevice &device;
  // Bounds what the XML reader holds at once: a token, or the text of an element.
  ReadBudget budget;
  // Reads through the budget, so it must be declared after it: members are constructed in the
  // order of their declaration.
  QXmlStreamReader xml;
  const std::string &fileName;
  GraphFileError *error;
  const GraphFileProgress &progress;
  std::size_t tokens = 0;

  bool rootSeen = false;
  bool graphSeen = false;
  // The open elements that matter, outermost first. Skipped elements have no frame.
  std::vector<Frame> stack;
  // A map keeps its elements in place when it grows, which the pointers to keys in slots and
  // pending edges depend on.
  std::map<std::string, Key> keys;
  std::vector<std::string> keyOrder;
  // Filled by createProperties() and indexed by Key::slot.
  std::vector<Slot> columns;
  std::unique_ptr<Graph> graph;
  std::unordered_map<std::string, node> nodesById;
  std::vector<std::string> nodeIds;
  std::vector<long> nodeLines;
  std::vector<PendingEdge> pendingEdges;
};

} // namespace

// The device is not opened here, so the caller must pass it open for reading.
std::unique_ptr<Graph> readGraphML(QIODevice &device, const std::string &fileName,
                                   GraphFileError *error, const GraphFileProgress &progress) {
  return Parser(device, fileName, error, progress).run();
}

std::unique_ptr<Graph> readGraphML(const std::string &path, GraphFileError *error,
                                   const GraphFileProgress &progress) {
  QFile file(QString::fromStdString(path));
  // Tested before opening, so that a folder gets a message of its own.
  if (QFileInfo(file).isDir()) {
    failGraphFile(error, path, 0, "the file is a folder, not a file");
    return nullptr;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    failGraphFile(error, path, 0, "the file cannot be opened: " + file.errorString().toStdString());
    return nullptr;
  }
  return readGraphML(file, path, error, progress);
}

} // namespace dov::reference
