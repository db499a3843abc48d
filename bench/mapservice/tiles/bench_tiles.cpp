// Time to draw one tile (and encode it as PNG, as the service delivers it), per style and zoom,
// on one thread with data and label layouts already loaded. Reports medians over repetitions.
#include "mapservice/tiles/TileRenderer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace mapservice;

namespace {

TileRenderer &renderer() {
  static TileRenderer instance;
  return instance;
}

// Tiles of a 4 x 4 block around central Europe at the zoom (the whole world at zooms 0 to 2).
TileKey tileNumber(MapStyle style, int zoom, int i) {
  const int count = 1 << zoom;
  const int side = std::min(count, 4);
  const int x0 = std::clamp(int(std::floor(0.52 * count)) - side / 2, 0, count - side);
  const int y0 = std::clamp(int(std::floor(0.33 * count)) - side / 2, 0, count - side);
  return {style, zoom, x0 + i % side, y0 + (i / side) % side};
}

void drawTile(benchmark::State &state) {
  const auto style = MapStyle(state.range(0));
  const int zoom = int(state.range(1));
  const bool encode = state.range(2) != 0;
  for (int i = 0; i < 16; ++i) // load the data and lay out the names first
    renderer().render(tileNumber(style, zoom, i));
  int i = 0;
  for (auto _ : state) {
    const TileKey key = tileNumber(style, zoom, i++);
    if (encode)
      benchmark::DoNotOptimize(renderer().renderPng(key));
    else
      benchmark::DoNotOptimize(renderer().render(key));
  }
}

void tileCases(benchmark::internal::Benchmark *b) {
  b->ArgNames({"style", "zoom", "png"});
  for (MapStyle style : {MapStyle::Road, MapStyle::Satellite, MapStyle::Terrain, MapStyle::Hybrid})
    for (int zoom : {1, 3, 6, 10})
      for (int png : {0, 1})
        b->Args({int(style), zoom, png});
}

} // namespace

// style: 0 road, 1 satellite, 2 terrain, 3 hybrid (mapservice::MapStyle)
BENCHMARK(drawTile)->Apply(tileCases)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv); // fonts for the names
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
