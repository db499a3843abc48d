// Cost of keeping the OpenGL scene on the web map: the synchronisation every repaint of a web-map
// mode makes (five questions to the map and one camera fit), a whole repaint for comparison, and
// the display-mode switch (positions and sizes of every node, camera fit) for 10,000 and 1,000,000
// nodes, to the polygon mode and to the globe (and back to the map). On the real offline map service, the view 1024 x 768. Run under an X server:
// xvfb-run -a bench_scene. The medians of the repetitions are the figures to compare.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

#include "dovrel/core/Graph.h"
#include "views/ZelvaneMapsView/scene/ZelvaneMapsGraphicsView.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

namespace {

dov::ZelvaneMapsView *view = nullptr;
std::map<int, std::unique_ptr<dov::Graph>> graphs;

// Nodes spread evenly over western Europe, on a grid of about square cells.
std::unique_ptr<dov::Graph> makeGraph(int nodes) {
  auto graph = std::make_unique<dov::Graph>();
  graph->addNodes(static_cast<unsigned>(nodes));
  auto *latitudes = graph->getProperty<dov::DoubleProperty>("latitude");
  auto *longitudes = graph->getProperty<dov::DoubleProperty>("longitude");
  int side = 1;
  while (side * side < nodes) {
    ++side;
  }
  int i = 0;
  for (dov::node n : graph->nodes()) {
    latitudes->setNodeValue(n, 36 + 20.0 * (i / side) / side);
    longitudes->setNodeValue(n, -10 + 30.0 * (i % side) / side);
    ++i;
  }
  graph->getProperty<dov::SizeProperty>("viewSize")->setAllNodeValue(dov::Size(0.2f, 0.2f, 0.2f));
  return graph;
}

// Attaches a graph of that many nodes as the host does (placed from its coordinates, the road
// map applied).
void showGraph(int nodes) {
  std::unique_ptr<dov::Graph> &graph = graphs[nodes];
  if (!graph) {
    graph = makeGraph(nodes);
  }
  if (view->graph() != graph.get()) {
    view->setGraph(graph.get());
  }
}

void repaintSynchronisation(benchmark::State &state) {
  showGraph(10000);
  dov::ZelvaneMapsGraphicsView *graphicsView = view->getZelvaneMapGraphicsView();
  for (auto _ : state) {
    graphicsView->fitCameraToMap();
  }
}

void repaint(benchmark::State &state) {
  showGraph(static_cast<int>(state.range(0)));
  dov::ZelvaneMapsGraphicsView *graphicsView = view->getZelvaneMapGraphicsView();
  for (auto _ : state) {
    graphicsView->viewport()->repaint();
  }
}

void switchToTheSameMode(benchmark::State &state) {
  showGraph(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    view->viewTypeChanged(QStringLiteral("RoadMap"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void switchBetweenMapAndPolygon(benchmark::State &state) {
  showGraph(static_cast<int>(state.range(0)));
  bool polygon = false;
  for (auto _ : state) {
    polygon = !polygon;
    view->viewTypeChanged(polygon ? QStringLiteral("Polygon") : QStringLiteral("RoadMap"));
  }
  view->viewTypeChanged(QStringLiteral("RoadMap"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Entering the globe places every node on the sphere and switches its shape; leaving it gives the
// map-plane positions and the shapes back.
void switchBetweenMapAndGlobe(benchmark::State &state) {
  showGraph(static_cast<int>(state.range(0)));
  bool globe = false;
  for (auto _ : state) {
    globe = !globe;
    view->viewTypeChanged(globe ? QStringLiteral("Globe") : QStringLiteral("RoadMap"));
  }
  view->viewTypeChanged(QStringLiteral("RoadMap"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kRepetitions = 9;

void registerAll() {
  benchmark::RegisterBenchmark("repaintSynchronisation", repaintSynchronisation)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("repaint", repaint)
      ->Arg(10000)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true);
  for (auto *bench : {benchmark::RegisterBenchmark("switchToTheSameMode", switchToTheSameMode),
                      benchmark::RegisterBenchmark("switchBetweenMapAndPolygon",
                                                   switchBetweenMapAndPolygon),
                      benchmark::RegisterBenchmark("switchBetweenMapAndGlobe",
                                                   switchBetweenMapAndGlobe)}) {
    bench->Arg(10000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
  }
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  dov::ZelvaneMapsView zelvaneMapsView(nullptr);
  zelvaneMapsView.setupUi();
  std::unique_ptr<QGraphicsView> graphicsView(zelvaneMapsView.graphicsView());
  graphicsView->resize(1024, 768);
  graphicsView->show();
  view = &zelvaneMapsView;
  showGraph(10000);
  // Timing failed statements would say nothing: the map must answer.
  if (view->getZelvaneMap()->getCurrentMapZoom() == 0) {
    std::fprintf(stderr, "the map page did not come up\n");
    return 1;
  }

  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  graphicsView.reset();
  graphs.clear();
  return 0;
}
