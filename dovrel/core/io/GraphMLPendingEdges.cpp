/*
 * Holds edges and their values until the nodes are known, resolving each end as early as it can.
 * An end found in add() is stored as a place; any other is stored as text and looked up again by
 * end().
 */
#include "dovrel/core/io/GraphMLPendingEdges.h"

#include <algorithm>

namespace dov {

void GraphMLPendingEdges::add(std::string_view source, std::string_view target, long line,
                              const GraphMLNodeIds &nodes) {
  Edge edge{{0, 0}, line};
  const std::string_view ids[2] = {source, target};
  for (int i = 0; i < 2; ++i) {
    edge.ends[i] = nodes.find(ids[i]);
    if (edge.ends[i] == GraphMLNodeIds::none) {
      // The top bit marks a text index, so with 64 bits the third stored text becomes
      // 0x8000000000000002. Node places must therefore stay below that bit.
      edge.ends[i] = kText | texts.size();
      texts.emplace_back(ids[i]);
    }
  }
  edges.push_back(edge);
}

void GraphMLPendingEdges::addValue(std::size_t edge, const GraphMLKey *key, std::string text) {
  values.push_back({edge, key, std::move(text)});
}

const std::vector<GraphMLPendingEdges::Value> &GraphMLPendingEdges::valuesByEdge() {
  // Values come edge by edge, but those of an edge around a nested graph follow its inner edges'.
  const auto byEdge = [](const Value &a, const Value &b) { return a.edge < b.edge; };
  if (!std::is_sorted(values.begin(), values.end(), byEdge))
    std::stable_sort(values.begin(), values.end(), byEdge);
  return values;
}

std::size_t GraphMLPendingEdges::end(std::size_t edge, int which,
                                     const GraphMLNodeIds &nodes) const {
  const std::size_t end = edges[edge].ends[which];
  return end & kText ? nodes.find(texts[end & ~kText]) : end;
}

std::string_view GraphMLPendingEdges::unknownEndId(std::size_t edge, int which) const {
  // Valid only for an end stored as text; a node place would index the wrong entry.
  return texts[edges[edge].ends[which] & ~kText];
}

} // namespace dov
