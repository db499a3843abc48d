// Time of each query the repaint of a web-map mode makes, on the real offline map service with
// the widget at a typical size. Run under an X server: xvfb-run -a bench_webmap_queries.
// Each query is repeated; the medians of the repetitions are the figures to compare.

#include <QApplication>
#include <QElapsedTimer>
#include <QWebFrame>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

namespace {

dov::ZelvaneMaps *maps = nullptr;

void getPixelPosOnScreenForLatLng(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(maps->getPixelPosOnScreenForLatLng(44.8084, -0.596805));
  }
}

void getLatLngForPixelPosOnScreen(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(maps->getLatLngForPixelPosOnScreen(512, 384));
  }
}

void getCurrentMapZoom(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(maps->getCurrentMapZoom());
  }
}

void getCurrentMapCenter(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(maps->getCurrentMapCenter());
  }
}

// Both corners, as a caller asking for the bounds does.
void getMapBounds(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(maps->getMapCurrentSouthWestLatLng());
    benchmark::DoNotOptimize(maps->getMapCurrentNorthEastLatLng());
  }
}

void getWorldWidth(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(maps->getWorldWidth());
  }
}

// The five evaluations of one repaint together.
void repaintQueries(benchmark::State &state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(maps->getPixelPosOnScreenForLatLng(0, 0));
    benchmark::DoNotOptimize(maps->getPixelPosOnScreenForLatLng(180, 180));
    benchmark::DoNotOptimize(maps->getLatLngForPixelPosOnScreen(512, 384));
    benchmark::DoNotOptimize(maps->getLatLngForPixelPosOnScreen(0, 0));
    benchmark::DoNotOptimize(maps->getLatLngForPixelPosOnScreen(1024, 768));
  }
}

constexpr int kRepetitions = 15;

void registerAll() {
  for (auto *bench : {
           benchmark::RegisterBenchmark("getPixelPosOnScreenForLatLng",
                                        getPixelPosOnScreenForLatLng),
           benchmark::RegisterBenchmark("getLatLngForPixelPosOnScreen",
                                        getLatLngForPixelPosOnScreen),
           benchmark::RegisterBenchmark("getCurrentMapZoom", getCurrentMapZoom),
           benchmark::RegisterBenchmark("getCurrentMapCenter", getCurrentMapCenter),
           benchmark::RegisterBenchmark("getMapBounds", getMapBounds),
           benchmark::RegisterBenchmark("getWorldWidth", getWorldWidth),
           benchmark::RegisterBenchmark("repaintQueries", repaintQueries),
       }) {
    bench->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
  }
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  auto widget = std::make_unique<dov::ZelvaneMaps>();
  widget->resize(1024, 768);
  widget->show();
  QElapsedTimer clock;
  clock.start();
  while (!widget->pageInit() && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  // Queries must reach a working map, or the figures would time failed statements.
  if (!widget->pageInit() || widget->getCurrentMapZoom() != 5) {
    std::fprintf(stderr, "the map page did not come up\n");
    return 1;
  }
  maps = widget.get();

  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
