// Time to draw one tile and encode it as PNG, as the service delivers it, on one thread with
// data and label layouts already loaded. tileOverZooms reports, per style, the median over the
// tiles of zoom 2 to 12 around four places (the Alps, the Great Lakes, eastern China, the
// Amazon); tileAtZoom the mean at one zoom; screenOfTiles the time from asking the service's
// tile source for a screen of 8 x 5 new road-map tiles (zoom 7, over Europe and Asia) to the last
// answer, on the source's worker pool; plainTile a reference: an empty tile filled with one
// colour and encoded by Qt's PNG writer, to compare machines and runs by.
#include "mapservice/tiles/MercatorProjection.h"
#include "mapservice/tiles/RenderedTileSource.h"
#include "mapservice/tiles/TileRenderer.h"

#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace mapservice;

namespace {

constexpr int kFirstZoom = 2, kLastZoom = 12;

TileRenderer &renderer() {
  static TileRenderer instance;
  return instance;
}

// A 2 x 2 block of tiles at each of the four places.
std::vector<TileKey> tilesAt(MapStyle style, int zoom) {
  static const QPointF kPlaces[] = {{8.0, 46.5}, {-84.0, 44.0}, {115.0, 32.0}, {-60.0, -8.0}};
  std::vector<TileKey> tiles;
  const int count = 1 << zoom;
  for (const QPointF &place : kPlaces) {
    const QPointF world = MercatorProjection::toWorld(place.x(), place.y()) * count;
    const int x0 = std::clamp(int(world.x()), 0, count - 2), y0 = std::clamp(int(world.y()), 0, count - 2);
    for (int i = 0; i < 4; ++i)
      tiles.push_back({style, zoom, x0 + i % 2, y0 + i / 2});
  }
  return tiles;
}

double secondsFor(const TileKey &key) {
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(renderer().renderPng(key));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void tileOverZooms(benchmark::State &state) {
  std::vector<TileKey> tiles;
  for (int zoom = kFirstZoom; zoom <= kLastZoom; ++zoom)
    for (const TileKey &key : tilesAt(MapStyle(state.range(0)), zoom))
      tiles.push_back(key);
  for (const TileKey &key : tiles) // load the data and lay out the names first
    renderer().renderPng(key);
  std::vector<double> seconds(tiles.size());
  for (auto _ : state) {
    for (size_t i = 0; i < tiles.size(); ++i)
      seconds[i] = secondsFor(tiles[i]);
    std::sort(seconds.begin(), seconds.end());
    state.SetIterationTime(seconds[seconds.size() / 2]);
    state.counters["p90_ms"] = seconds[seconds.size() * 9 / 10] * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
  }
}

void tileAtZoom(benchmark::State &state) {
  const std::vector<TileKey> tiles = tilesAt(MapStyle(state.range(0)), int(state.range(1)));
  for (const TileKey &key : tiles)
    renderer().renderPng(key);
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(renderer().renderPng(tiles[i++ % tiles.size()]));
}

void screenOfTiles(benchmark::State &state) {
  static RenderedTileSource source;
  constexpr int kZoom = 7, kColumns = 8, kRows = 5, kFirstColumn = 64, kFirstRow = 40;
  for (int x = 0; x < kColumns; ++x) // the names of the zoom laid out first
    source.tile({MapStyle::Road, kZoom, x, kFirstRow});
  int column = kFirstColumn;
  for (auto _ : state) {
    int waiting = kColumns * kRows;
    QEventLoop loop;
    const QMetaObject::Connection answered =
        QObject::connect(&source, &TileSource::tileReady, &loop, [&] {
          if (--waiting == 0)
            loop.quit();
        });
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x)
        source.requestTile(quint64(y * kColumns + x), {MapStyle::Road, kZoom, column + x, kFirstRow + y});
    loop.exec();
    QObject::disconnect(answered);
    column += kColumns; // tiles not drawn yet
  }
}

void plainTile(benchmark::State &state) {
  for (auto _ : state) {
    QImage tile(MercatorProjection::kTileSize, MercatorProjection::kTileSize, QImage::Format_RGB32);
    tile.fill(0xffa9d0e3);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    benchmark::DoNotOptimize(png);
  }
}

void styles(benchmark::internal::Benchmark *b) {
  b->ArgNames({"style"});
  for (MapStyle style : {MapStyle::Road, MapStyle::Satellite, MapStyle::Terrain, MapStyle::Hybrid})
    b->Args({int(style)});
}

void stylesAndZooms(benchmark::internal::Benchmark *b) {
  b->ArgNames({"style", "zoom"});
  for (MapStyle style : {MapStyle::Road, MapStyle::Satellite, MapStyle::Terrain, MapStyle::Hybrid})
    for (int zoom = kFirstZoom; zoom <= kLastZoom; zoom += 2)
      b->Args({int(style), zoom});
}

} // namespace

// style: 0 road, 1 satellite, 2 terrain, 3 hybrid (mapservice::MapStyle)
BENCHMARK(plainTile)->Unit(benchmark::kMillisecond);
BENCHMARK(tileOverZooms)->Apply(styles)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(tileAtZoom)->Apply(stylesAndZooms)->Unit(benchmark::kMillisecond);
BENCHMARK(screenOfTiles)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv); // fonts for the names
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
