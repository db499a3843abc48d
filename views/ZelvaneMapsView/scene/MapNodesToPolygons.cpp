#include "views/ZelvaneMapsView/scene/MapNodesToPolygons.h"

#include "dovrel/core/ColorProperty.h"
#include "dovrel/core/Graph.h"
#include "dovrel/core/LayoutProperty.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/scene/PolygonMapIndex.h"

#include <algorithm>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace dov {

namespace {

// Below this many nodes, starting threads costs more than it saves.
constexpr std::size_t kNodesPerThread = 16384;

struct NodeMatch {
  std::uint32_t node; // in the graph's node order
  PolygonMapIndex::Match match;
};

void matchRange(const PolygonMapIndex &index, const std::vector<Coord> &positions,
                std::size_t begin, std::size_t end, std::vector<NodeMatch> &found) {
  std::vector<PolygonMapIndex::Match> matches;
  for (std::size_t node = begin; node < end; ++node) {
    matches.clear();
    index.matchesAt(positions[node], matches);
    for (const PolygonMapIndex::Match &match : matches) {
      found.push_back({static_cast<std::uint32_t>(node), match});
    }
  }
}

// The polygons holding each position, by node and then in name order: large graphs are shared out
// in consecutive ranges among the cores and the ranges' answers joined in order.
std::vector<NodeMatch> matchesOf(const PolygonMapIndex &index,
                                 const std::vector<Coord> &positions) {
  const std::size_t threads = std::clamp<std::size_t>(
      positions.size() / kNodesPerThread, 1, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::vector<NodeMatch>> found(threads);
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < threads; ++t) {
    const std::size_t begin = positions.size() * t / threads;
    const std::size_t end = positions.size() * (t + 1) / threads;
    try {
      workers.emplace_back(matchRange, std::cref(index), std::cref(positions), begin, end,
                           std::ref(found[t]));
    } catch (const std::system_error &) {
      // No thread to be had: this range is done here.
      matchRange(index, positions, begin, end, found[t]);
    }
  }
  matchRange(index, positions, 0, positions.size() / threads, found[0]);
  for (std::thread &worker : workers) {
    worker.join();
  }
  std::vector<NodeMatch> joined;
  for (std::vector<NodeMatch> &part : found) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

} // namespace

void mapNodesToPolygons(Graph *graph, LayoutProperty *layout, GlComposite *polygonMap) {
  if (!graph || !layout || !polygonMap) {
    return;
  }
  const PolygonMapIndex index(*polygonMap);
  auto *colors = graph->getProperty<ColorProperty>("viewColor");
  auto *borderColors = graph->getProperty<ColorProperty>("viewBorderColor");
  const std::vector<node> &nodes = graph->nodes();
  // Each node is tested at its position from before any move.
  std::vector<Coord> positions;
  positions.reserve(nodes.size());
  for (const node n : nodes) {
    positions.push_back(layout->getNodeValue(n));
  }
  for (const NodeMatch &found : matchesOf(index, positions)) {
    const node n = nodes[found.node];
    GlComplexPolygon *polygon = index.polygon(found.match.polygon);
    layout->setNodeValue(n, index.firstRingCentre(found.match.polygon));
    if (colors && borderColors) {
      polygon->setFillColor(colors->getNodeValue(n));
      polygon->setOutlineColor(borderColors->getNodeValue(n));
    }
  }
}

} // namespace dov
