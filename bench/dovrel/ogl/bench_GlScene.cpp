// Frame time of a scene of many even-odd polygons (a world map's worth of outlines), drawn into a
// shown GL widget and finished with glFinish, so the figure includes the software rasteriser.
// Needs an X server (xvfb-run).

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// `count` star-shaped rings of `points` vertices with a hole each, laid on a grid covering
// [-180, 180] x [-90, 90].
dov::GlComposite *starField(int count, int points) {
  auto *composite = new dov::GlComposite();
  const int columns = static_cast<int>(std::ceil(std::sqrt(count * 2.0)));
  const int rows = (count + columns - 1) / columns;
  const float cell = 360.f / columns;
  for (int i = 0; i < count; ++i) {
    const float cx = -180 + cell * (i % columns + 0.5f), cy = -90 + 180.f / rows * (i / columns + 0.5f);
    std::vector<dov::Coord> outer, hole;
    for (int k = 0; k < points; ++k) {
      const float angle = 2 * float(M_PI) * k / points;
      const float radius = cell * (k % 2 ? 0.45f : 0.25f);
      outer.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
      if (k % 8 == 0)
        hole.emplace_back(cx + cell * 0.08f * std::cos(angle), cy + cell * 0.08f * std::sin(angle));
    }
    composite->addGlEntity(new dov::GlComplexPolygon({outer, hole}, dov::Color(180, 200, 160),
                                                     dov::Color(80, 80, 80)),
                           "polygon " + std::to_string(i));
  }
  return composite;
}

void drawPolygonWorld(benchmark::State &state) {
  dov::GlMainWidget widget;
  widget.resize(1024, 768);
  widget.show();
  QApplication::processEvents();
  dov::GlScene *scene = widget.getScene();
  dov::GlLayer *layer = scene->createLayer("Main");
  layer->setCamera(new dov::Camera(scene, dov::Coord(0, 0, 0), dov::Coord(0, 0, 10),
                                   dov::Coord(0, 1, 0), 0.5, 10, false));
  layer->addGlEntity(starField(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))),
                     "polygonMap");
  widget.makeCurrent();
  scene->setViewport(0, 0, 1024, 768);
  dov::GlSceneZoomAndPan(scene, dov::BoundingBox(dov::Coord(-180, -90, 0), dov::Coord(180, 90, 0)),
                         "Main", 1)
      .zoomAndPanAnimationStep(1);
  for (auto _ : state) {
    scene->draw();
    glFinish();
  }
  state.counters["vertices"] =
      static_cast<double>(state.range(0) * (state.range(1) + state.range(1) / 8));
}

} // namespace

BENCHMARK(drawPolygonWorld)
    ->Args({250, 200})
    ->Args({2000, 100})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
