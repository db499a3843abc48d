// Frame time of the graph renderer for graphs of 10k nodes / 20k edges and 100k / 200k when only
// the camera moves (the buffers must stay as they are: the "rebuilds" counter stays 0), a frame
// zoomed in on a tenth of the graph, and the time to rebuild the buffers after a change. Drawn into
// a shown 1024 x 768 GL widget and finished with glFinish, so the figures include the software
// rasteriser. Needs an X server (xvfb-run).

#include "dovrel/core/Graph.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "dovrel/ogl/graph/GlVertexArrayManager.h"
#include "dovrel/ogl/graph/GlyphManager.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// Nodes jittered on a grid, three units apart, of size 1 to 2 and mixed glyphs; each node has two
// edges to nodes a few cells away, as in maps and force-directed layouts; one edge in fifty has a
// bend.
std::unique_ptr<dov::Graph> makeGraph(unsigned nodeCount) {
  auto graph = std::make_unique<dov::Graph>();
  auto *layout = graph->getProperty<dov::LayoutProperty>("viewLayout");
  auto *size = graph->getProperty<dov::SizeProperty>("viewSize");
  auto *shape = graph->getProperty<dov::IntegerProperty>("viewShape");
  auto *color = graph->getProperty<dov::ColorProperty>("viewColor");
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0, 1);
  const unsigned columns = static_cast<unsigned>(std::ceil(std::sqrt(nodeCount * 4.0 / 3.0)));
  const std::vector<dov::node> nodes = graph->addNodes(nodeCount);
  for (unsigned i = 0; i < nodeCount; ++i) {
    const float x = (i % columns + unit(random)) * 3, y = (i / columns + unit(random)) * 3;
    layout->setNodeValue(nodes[i], dov::Coord(x, y));
    const float side = 1 + unit(random);
    size->setNodeValue(nodes[i], dov::Size(side, side, side));
    shape->setNodeValue(nodes[i], static_cast<int>(i % 6));
    color->setNodeValue(nodes[i], dov::Color(static_cast<unsigned char>(random()),
                                             static_cast<unsigned char>(random()), 160));
  }
  std::uniform_int_distribution<int> step(-3, 3);
  for (unsigned i = 0; i < nodeCount; ++i)
    for (int k = 0; k < 2; ++k) {
      const long target = static_cast<long>(i) + step(random) + step(random) * static_cast<long>(columns);
      const dov::edge e =
          graph->addEdge(nodes[i], nodes[static_cast<unsigned>(
                                       std::clamp<long>(target, 0, nodeCount - 1))]);
      if (e.id % 50 == 0) {
        const dov::Coord middle = (layout->getNodeValue(graph->source(e)) +
                                   layout->getNodeValue(graph->target(e))) / 2;
        layout->setEdgeValue(e, {middle + dov::Coord(1.5f, 1.5f)});
      }
    }
  color->setAllEdgeValue(dov::Color(120, 120, 120));
  return graph;
}

struct Fixture {
  std::unique_ptr<dov::Graph> graph;
  std::unique_ptr<dov::GlMainWidget> widget;
  dov::GlGraphComposite *composite;
  dov::GlLayer *layer;

  explicit Fixture(unsigned nodeCount) : graph(makeGraph(nodeCount)) {
    widget = std::make_unique<dov::GlMainWidget>();
    widget->resize(kWidth, kHeight);
    widget->show();
    QApplication::processEvents();
    dov::GlScene *scene = widget->getScene();
    layer = scene->createLayer("Main");
    layer->setCamera(new dov::Camera(scene, dov::Coord(0, 0, 0), dov::Coord(0, 0, 10),
                                     dov::Coord(0, 1, 0), 0.5, 10, false));
    composite = new dov::GlGraphComposite(graph.get());
    layer->addGlEntity(composite, "Graph");
    widget->makeCurrent();
    scene->setViewport(0, 0, kWidth, kHeight);
  }
  ~Fixture() {
    widget->makeCurrent();
    widget.reset();
  }
  void fit(float fraction) {
    const dov::BoundingBox all = composite->getBoundingBox();
    const dov::Coord half = (all.max() - all.min()) * (fraction / 2);
    dov::GlSceneZoomAndPan(widget->getScene(),
                           dov::BoundingBox(all.center() - half, all.center() + half), "Main", 1)
        .zoomAndPanAnimationStep(1);
  }
  void frame() {
    widget->getScene()->draw();
    glFinish();
  }
  dov::GlVertexArrayManager &manager() {
    return *composite->getInputData()->getGlVertexArrayManager();
  }
};

Fixture &fixture(unsigned nodeCount) {
  static std::map<unsigned, std::unique_ptr<Fixture>> fixtures;
  auto &slot = fixtures[nodeCount];
  if (!slot)
    slot = std::make_unique<Fixture>(nodeCount);
  slot->widget->makeCurrent();
  return *slot;
}

void cameraMoves(benchmark::State &state, float fraction, bool nodes = true, bool edges = true) {
  Fixture &f = fixture(static_cast<unsigned>(state.range(0)));
  dov::GlGraphRenderingParameters parameters = f.composite->getRenderingParameters();
  parameters.setDisplayNodes(nodes);
  parameters.setDisplayEdges(edges);
  f.composite->setRenderingParameters(parameters);
  f.fit(fraction);
  f.frame(); // buffers built and uploaded before timing
  const unsigned rebuilds = f.manager().getNodesRebuildCount() + f.manager().getEdgesRebuildCount();
  const unsigned uploads = f.manager().getUploadCount();
  float direction = 1;
  for (auto _ : state) {
    f.layer->getCamera().strafeLeftRight(direction * 0.5f);
    direction = -direction;
    f.frame();
  }
  state.counters["rebuilds"] = f.manager().getNodesRebuildCount() +
                               f.manager().getEdgesRebuildCount() - rebuilds;
  state.counters["uploads"] = f.manager().getUploadCount() - uploads;
}

void frameWholeGraphCameraMoving(benchmark::State &state) { cameraMoves(state, 1); }
void frameZoomedInCameraMoving(benchmark::State &state) { cameraMoves(state, 0.3f); }
// Where the time of a whole-graph frame goes.
void frameNodesOnly(benchmark::State &state) { cameraMoves(state, 1, true, false); }
void frameEdgesOnly(benchmark::State &state) { cameraMoves(state, 1, false, true); }

// Everything rebuilt on the CPU from the properties, uploaded and drawn once.
void rebuildBuffersAndDraw(benchmark::State &state) {
  Fixture &f = fixture(static_cast<unsigned>(state.range(0)));
  f.composite->setRenderingParameters(dov::GlGraphRenderingParameters());
  f.fit(1);
  f.frame();
  for (auto _ : state) {
    f.manager().setHaveToComputeAll(true);
    f.frame();
  }
}

// The CPU part alone: reading the properties into the node and edge arrays.
void rebuildArraysOnly(benchmark::State &state) {
  Fixture &f = fixture(static_cast<unsigned>(state.range(0)));
  for (auto _ : state) {
    f.manager().setHaveToComputeAll(true);
    benchmark::DoNotOptimize(f.manager().getArrays().getNodes().data());
  }
}

void sizes(benchmark::internal::Benchmark *benchmark) {
  benchmark->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(frameWholeGraphCameraMoving)->Apply(sizes);
BENCHMARK(frameZoomedInCameraMoving)->Apply(sizes);
BENCHMARK(frameNodesOnly)->Apply(sizes);
BENCHMARK(frameEdgesOnly)->Apply(sizes);
BENCHMARK(rebuildBuffersAndDraw)->Apply(sizes);
BENCHMARK(rebuildArraysOnly)->Apply(sizes);

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
