#ifndef DOVREL_CORE_IO_GRAPHMLBUILDER_H
#define DOVREL_CORE_IO_GRAPHMLBUILDER_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFileError.h"
#include "dovrel/core/io/GraphMLKey.h"
#include "dovrel/core/io/GraphMLNodeIds.h"
#include "dovrel/core/io/GraphMLPendingEdges.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dov {

// The attributes of an element, by qualified name, as an XML parser gives them.
class GraphMLAttributes {
public:
  virtual ~GraphMLAttributes() = default;
  // Whether the element has the attribute; its value goes to `value` when it has.
  virtual bool find(const char *name, std::string &value) const = 0;
};

// The meaning of a GraphML document, element by element, whichever XML parser reads it: keys,
// nodes, edges and values become a graph, and the first fault becomes the error. The parser tells
// where each element starts and, for the elements it is told to descend into, where it ends.
class GraphMLBuilder {
public:
  // What the parser does with an element that has just started.
  enum class Next {
    Descend,     // report its children and its end
    Skip,        // skip it whole, reporting nothing of it
    ReadDefault, // read its text and give it to keyDefault
    ReadValue,   // read its text and give it to value
    Fail         // stop: the error is filled
  };

  GraphMLBuilder(const std::string &fileName, GraphFileError *error);
  ~GraphMLBuilder();

  // `uri` is the element's namespace, `name` its local name; `line` is where the parser is.
  Next startElement(std::string_view uri, std::string_view name,
                    const GraphMLAttributes &attributes, long line);
  // The end of an element the parser descended into. False on a fault.
  bool endElement();
  bool keyDefault(const std::string &text);
  bool value(const std::string &text);
  // The id of the key whose value is being read, for the parser's own messages.
  const std::string &valueKeyId() const { return valueKey->id; }

  // The graph once the document has ended, or null with the error filled.
  std::unique_ptr<Graph> finish();

  // Fills the error, for the builder's faults and the parser's; returns false.
  bool fail(long line, const std::string &message);

private:
  enum class Context { GraphML, Key, Graph, Node, Edge };
  // An element being read; for a node or an edge, its place among them.
  struct Frame {
    Context context;
    unsigned place = 0;
  };

  Next startRoot(std::string_view name, long line);
  Next declareKey(const GraphMLAttributes &attributes, long line);
  bool addKey();
  Next beginGraph();
  Next beginNode(const GraphMLAttributes &attributes, long line);
  Next beginEdge(const GraphMLAttributes &attributes, long line);
  Next beginData(const GraphMLAttributes &attributes, const char *elementKind, long line);
  bool createProperties();
  void widenToDouble(GraphMLSlot &slot);
  bool addEdges();
  void keepNodeIds();

  const std::string &fileName;
  GraphFileError *error;

  bool rootSeen = false;
  bool graphSeen = false;
  std::vector<Frame> stack;
  // Keys by id; their addresses stay.
  std::unordered_map<std::string, GraphMLKey> keys;
  std::vector<std::string> keyOrder;
  // The key being declared, and where its <default> starts.
  GraphMLKey key;
  long defaultLine = 0;
  // The key of the value being read, where its <data> starts and whose value it is.
  const GraphMLKey *valueKey = nullptr;
  long valueLine = 0;
  Frame valueOwner{Context::Node};

  std::vector<GraphMLSlot> columns;
  std::unique_ptr<Graph> graph;
  GraphMLNodeIds nodeIds;
  std::vector<long> nodeLines;
  // Edges so far, and those that wait for the end: all edges from the first that named a node not
  // yet read.
  unsigned edgeCount = 0;
  GraphMLPendingEdges edges;
  // Room for attribute values, kept from element to element.
  std::string attribute;
};

} // namespace dov

#endif
