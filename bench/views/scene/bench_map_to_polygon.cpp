// Map-to-polygon over the default world map, for a deterministic sample of a million points
// spread over the map and a little beyond.
//
// MatchPoints asks which polygons, and which first ring of each, hold every point: "Scan" tests
// every ring in turn as map-to-polygon first did (tests/.../ReferenceMapToPolygon.h), "Index" asks
// the index on one thread, "Geos" (where libgeos-dev was found at build time) asks GEOS's prepared
// polygons through an STR tree, one per ring. After the scan the index must have given the same
// answer for every point, or the benchmark stops; GEOS's share of the same answers is shown
// (it differs only for points on a ring's boundary, which it leaves out). times_scan is a row's
// speed over the scan's. MapNodesToPolygons times the whole operation on a graph of a node per
// point: the first version, and the present one, index building and threads included.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "dovrel/core/Graph.h"
#include "dovrel/core/LayoutProperty.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "tests/views/ZelvaneMapsView/scene/ReferenceMapToPolygon.h"
#include "views/ZelvaneMapsView/resources/ZelvaneMapViewResource.h"
#include "views/ZelvaneMapsView/scene/MapNodesToPolygons.h"
#include "views/ZelvaneMapsView/scene/PolygonMapIndex.h"
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"

#ifdef DOV_WITH_GEOS
#include "GeosRingLookup.h"
#endif

namespace {

constexpr int kPoints = 1000000;

using Answers = std::vector<std::vector<std::pair<unsigned, int>>>;

dov::GlComposite &defaultMap() {
  static std::unique_ptr<dov::GlComposite> map = [] {
    dov::initZelvaneMapViewResource();
    std::unique_ptr<dov::GlComposite> read(dov::readCsvFile(QStringLiteral(":/MAPAGR4.txt")));
    if (!read) {
      std::fprintf(stderr, "cannot read the default map\n");
      std::exit(1);
    }
    return read;
  }();
  return *map;
}

dov::GlComplexPolygon &world() {
  return *static_cast<dov::GlComplexPolygon *>(defaultMap().findGlEntity("polygon"));
}

const std::vector<dov::Coord> &samplePoints() {
  static const std::vector<dov::Coord> points = [] {
    const dov::BoundingBox box = world().getBoundingBox();
    std::mt19937 random(1);
    std::uniform_real_distribution<float> x(box.min().x - 20, box.max().x + 20);
    std::uniform_real_distribution<float> y(box.min().y - 20, box.max().y + 20);
    std::vector<dov::Coord> sample;
    for (int i = 0; i < kPoints; ++i) {
      sample.push_back({x(random), y(random)});
    }
    return sample;
  }();
  return points;
}

Answers indexAnswers(const dov::PolygonMapIndex &index) {
  Answers answers(samplePoints().size());
  std::vector<dov::PolygonMapIndex::Match> matches;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    matches.clear();
    index.matchesAt(samplePoints()[i], matches);
    for (const dov::PolygonMapIndex::Match &match : matches) {
      answers[i].emplace_back(match.polygon, match.ring);
    }
  }
  return answers;
}

// The scan's answers and its seconds per point, once measured.
Answers scanAnswers;
double scanSecondsPerPoint = 0;

// Points per second as items, and the speed over the scan's; `seconds` is the time the rows'
// work took, iterations together.
void reportSpeed(benchmark::State &state, double seconds) {
  const double points = double(state.iterations()) * double(samplePoints().size());
  state.SetItemsProcessed(static_cast<std::int64_t>(points));
  if (scanSecondsPerPoint > 0) {
    state.counters["times_scan"] = points * scanSecondsPerPoint / seconds;
  }
}

double secondsSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e9; }

void BM_MatchPointsScan(benchmark::State &state) {
  const std::vector<dov::Coord> &points = samplePoints();
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    scanAnswers.assign(points.size(), {});
    for (std::size_t i = 0; i < points.size(); ++i) {
      scanAnswers[i] = reference::matchesAt(defaultMap(), points[i]);
    }
  }
  scanSecondsPerPoint = secondsSince(timer) / double(state.iterations()) / double(points.size());
  state.SetItemsProcessed(state.iterations() * std::int64_t(points.size()));
  if (indexAnswers(dov::PolygonMapIndex(defaultMap())) != scanAnswers) {
    std::fprintf(stderr, "the index and the scan disagree\n");
    std::exit(1);
  }
}

void BM_MatchPointsIndex(benchmark::State &state) {
  const dov::PolygonMapIndex index(defaultMap());
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    benchmark::DoNotOptimize(indexAnswers(index).size());
  }
  reportSpeed(state, secondsSince(timer));
}

#ifdef DOV_WITH_GEOS
void BM_MatchPointsGeos(benchmark::State &state) {
  GeosRingLookup lookup(world().getPolygonSides());
  std::vector<int> rings(samplePoints().size());
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    for (std::size_t i = 0; i < rings.size(); ++i) {
      rings[i] = lookup.firstRingContaining(samplePoints()[i]);
    }
  }
  reportSpeed(state, secondsSince(timer));
  if (!scanAnswers.empty()) {
    std::size_t same = 0;
    for (std::size_t i = 0; i < rings.size(); ++i) {
      same += scanAnswers[i].empty() ? rings[i] < 0 : scanAnswers[i].front().second == rings[i];
    }
    state.counters["same_answers"] = double(same) / double(rings.size());
  }
}
#endif

void BM_BuildIndex(benchmark::State &state) {
  for (auto _ : state) {
    const dov::PolygonMapIndex index(defaultMap());
    benchmark::DoNotOptimize(index.polygonCount());
  }
}

template <typename MapToPolygon>
void BM_MapNodesToPolygons(benchmark::State &state, MapToPolygon mapToPolygon) {
  dov::Graph graph;
  const std::vector<dov::node> nodes = graph.addNodes(unsigned(samplePoints().size()));
  dov::LayoutProperty layout(&graph);
  std::unique_ptr<dov::GlComposite> map(dov::readCsvFile(QStringLiteral(":/MAPAGR4.txt")));
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      layout.setNodeValue(nodes[i], samplePoints()[i]);
    }
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    mapToPolygon(&graph, &layout, map.get());
    seconds += secondsSince(timer);
  }
  reportSpeed(state, seconds);
}

BENCHMARK(BM_MatchPointsScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MatchPointsIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
#ifdef DOV_WITH_GEOS
BENCHMARK(BM_MatchPointsGeos)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
#endif
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MapNodesToPolygons, Reference, reference::mapNodesToPolygons)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_MapNodesToPolygons, Indexed, dov::mapNodesToPolygons)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
