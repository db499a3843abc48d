#include "views/ZelvaneMapsView/scene/PolygonRingIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dov {

namespace {

// How far right of an edge's rightmost end the test's rounding can put a crossing, relative to the
// largest abscissa involved (its roundings add up to about 5 * 2^-24; this is ten times that), and
// beyond the absolute error of subnormal results.
constexpr double kCrossingSlack = 1.0 / (1 << 18);
constexpr double kSubnormalSlack = std::numeric_limits<float>::min();

// Bands start at one per two edges, at most kMostBands, and are halved while an edge reaches, on
// average, into more than kBandsPerEdge of them.
constexpr std::size_t kMostBands = 1 << 16;
constexpr std::size_t kBandsPerEdge = 4;

float lowerEnd(const RingEdge &edge) { return std::min(edge.fromY, edge.toY); }
float upperEnd(const RingEdge &edge) { return std::max(edge.fromY, edge.toY); }

} // namespace

PolygonRingIndex::PolygonRingIndex(const std::vector<std::vector<Coord>> &rings) : rings(rings) {
  std::vector<RingEdge> edges;
  std::vector<int> edgeRings;
  for (std::size_t ring = 0; ring < rings.size(); ++ring) {
    const std::vector<Coord> &vertices = rings[ring];
    if (!std::all_of(vertices.begin(), vertices.end(), indexable)) {
      return;
    }
    Coord last = vertices.empty() ? Coord() : vertices.back();
    for (const Coord &vertex : vertices) {
      // A horizontal edge never crosses the line of a point.
      if (vertex.y != last.y) {
        edges.push_back({last.x, last.y, vertex.x, vertex.y});
        edgeRings.push_back(static_cast<int>(ring));
      }
      last = vertex;
    }
  }
  build(edges, edgeRings);
  indexed = true;
}

bool PolygonRingIndex::indexable(const Coord &point) {
  return std::fabs(point.x) <= kLargestCoordinate && std::fabs(point.y) <= kLargestCoordinate;
}

void PolygonRingIndex::chooseBands(const std::vector<RingEdge> &edges) {
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  for (const RingEdge &edge : edges) {
    low = std::min(low, lowerEnd(edge));
    high = std::max(high, upperEnd(edge));
  }
  bottom = low;
  bandCount = static_cast<int>(std::clamp<std::size_t>(edges.size() / 2, 1, kMostBands));
  for (;;) {
    bandsPerUnit = high > low ? bandCount / (double(high) - double(low)) : 0;
    std::size_t reaches = 0;
    for (const RingEdge &edge : edges) {
      reaches += std::size_t(bandOf(upperEnd(edge)) - bandOf(lowerEnd(edge)) + 1);
    }
    if (bandCount == 1 || reaches <= kBandsPerEdge * edges.size()) {
      return;
    }
    bandCount /= 2;
  }
}

void PolygonRingIndex::build(const std::vector<RingEdge> &edges,
                             const std::vector<int> &edgeRings) {
  chooseBands(edges);
  // The edges of each band in edge order, so ring by ring: counted, then placed.
  std::vector<std::uint32_t> bandFirstEdge(std::size_t(bandCount) + 1, 0);
  for (const RingEdge &edge : edges) {
    for (int band = bandOf(lowerEnd(edge)); band <= bandOf(upperEnd(edge)); ++band) {
      ++bandFirstEdge[std::size_t(band) + 1];
    }
  }
  for (int band = 0; band < bandCount; ++band) {
    bandFirstEdge[std::size_t(band) + 1] += bandFirstEdge[std::size_t(band)];
  }
  runEdges.resize(bandFirstEdge.back());
  std::vector<int> placedRings(runEdges.size());
  std::vector<std::uint32_t> nextPlace(bandFirstEdge.begin(), bandFirstEdge.end() - 1);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (int band = bandOf(lowerEnd(edges[i])); band <= bandOf(upperEnd(edges[i])); ++band) {
      const std::uint32_t place = nextPlace[std::size_t(band)]++;
      runEdges[place] = edges[i];
      placedRings[place] = edgeRings[i];
    }
  }
  bandFirstRun.assign(std::size_t(bandCount) + 1, 0);
  for (int band = 0; band < bandCount; ++band) {
    bandFirstRun[std::size_t(band)] = static_cast<std::uint32_t>(runs.size());
    for (std::uint32_t i = bandFirstEdge[std::size_t(band)];
         i < bandFirstEdge[std::size_t(band) + 1];) {
      RingRun run{placedRings[i], std::numeric_limits<float>::max(), 0, i, i};
      float rightmost = std::numeric_limits<float>::lowest();
      double largest = 0;
      for (; run.endEdge < bandFirstEdge[std::size_t(band) + 1] &&
             placedRings[run.endEdge] == run.ring;
           ++run.endEdge) {
        const RingEdge &edge = runEdges[run.endEdge];
        run.left = std::min({run.left, edge.fromX, edge.toX});
        rightmost = std::max({rightmost, edge.fromX, edge.toX});
        largest = std::max({largest, std::fabs(double(edge.fromX)), std::fabs(double(edge.toX))});
      }
      run.right = rightmost + largest * kCrossingSlack + kSubnormalSlack;
      runs.push_back(run);
      i = run.endEdge;
    }
  }
  bandFirstRun[std::size_t(bandCount)] = static_cast<std::uint32_t>(runs.size());
}

int PolygonRingIndex::bandOf(float y) const {
  const double at = std::floor((double(y) - bottom) * bandsPerUnit);
  return static_cast<int>(std::clamp(at, 0.0, double(bandCount - 1)));
}

int PolygonRingIndex::firstRingContaining(const Coord &point) const {
  if (!indexed || !indexable(point)) {
    return scanFirstRingContaining(point);
  }
  const int band = bandOf(point.y);
  for (std::uint32_t r = bandFirstRun[std::size_t(band)]; r < bandFirstRun[std::size_t(band) + 1];
       ++r) {
    const RingRun &run = runs[r];
    // All edges right of the point: none crosses left of it. All left of it: every edge crossing
    // its line does, and they come in pairs.
    if (point.x < run.left || double(point.x) > run.right) {
      continue;
    }
    bool odd = false;
    for (std::uint32_t e = run.firstEdge; e < run.endEdge; ++e) {
      odd ^= crossesLeftOf(runEdges[e], point.x, point.y);
    }
    if (odd) {
      return run.ring;
    }
  }
  return -1;
}

int PolygonRingIndex::scanFirstRingContaining(const Coord &point) const {
  for (std::size_t ring = 0; ring < rings.size(); ++ring) {
    if (ringContains(rings[ring], point)) {
      return static_cast<int>(ring);
    }
  }
  return -1;
}

} // namespace dov
