#ifndef DOVREL_CORE_IO_GRAPHMLPENDINGEDGES_H
#define DOVREL_CORE_IO_GRAPHMLPENDINGEDGES_H

#include "dovrel/core/io/GraphMLKey.h"
#include "dovrel/core/io/GraphMLNodeIds.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace dov {

// Edges of a document and edge values, kept until every node is known: edges may name nodes that
// come later. An end already known is kept by its node's place, other ends by their text. A value
// names its edge by the edge's place among all of the document's edges.
class GraphMLPendingEdges {
public:
  struct Value {
    std::size_t edge;
    const GraphMLKey *key;
    std::string text;
  };

  void add(std::string_view source, std::string_view target, long line,
           const GraphMLNodeIds &nodes);
  // A value of an edge, by its place among all edges.
  void addValue(std::size_t edge, const GraphMLKey *key, std::string text);
  // The values, edge by edge in the order of the edges, each edge's in the order they were added.
  const std::vector<Value> &valuesByEdge();

  std::size_t size() const { return edges.size(); }
  long line(std::size_t edge) const { return edges[edge].line; }
  // The place of an end's node (0 source, 1 target), or `none` when no node has its id.
  std::size_t end(std::size_t edge, int which, const GraphMLNodeIds &nodes) const;
  // The id an end names, when end() finds no node for it.
  std::string_view unknownEndId(std::size_t edge, int which) const;

private:
  // An end's node place, or the index of its text in `texts` with the top bit set.
  static constexpr std::size_t kText = ~(~std::size_t(0) >> 1);
  struct Edge {
    std::size_t ends[2];
    long line;
  };

  std::vector<Edge> edges;
  std::vector<Value> values;
  std::deque<std::string> texts;
};

} // namespace dov

#endif
