// What one statement of the widget costs against the zelvane.maps API: the synchronous evaluation
// in the page and the conversion of its completion value. The page is the test page on the real
// offline service. Run under a display (xvfb-run); medians over 5 repetitions.
#include "MapPage.h"

#include <QApplication>
#include <QWebFrame>

#include <benchmark/benchmark.h>

namespace {

MapPage *page = nullptr;

void evaluate(benchmark::State &state, const char *statement) {
  const QString text = QString::fromLatin1(statement);
  QWebFrame *frame = page->view.page()->mainFrame();
  for (auto _ : state) {
    QVariant value = frame->evaluateJavaScript(text);
    benchmark::DoNotOptimize(value);
  }
}

#define STATEMENT(name, text)                                                                      \
  BENCHMARK_CAPTURE(evaluate, name, text)                                                          \
      ->Unit(benchmark::kMicrosecond)                                                              \
      ->Repetitions(5)                                                                             \
      ->ReportAggregatesOnly(true)

STATEMENT(baseline_one_plus_one, "1+1");
STATEMENT(get_zoom, "map.getZoom();");
STATEMENT(world_width, "mapProjectionAccessor.getProjection().getWorldWidth();");
STATEMENT(latlng_to_pixel, "mapProjectionAccessor.getPixelPositionOnScreenForLatLng(44.8084, -0.596805);");
STATEMENT(pixel_to_latlng, "mapProjectionAccessor.getLatLngForPixelPosition(400, 300);");
STATEMENT(south_west_text, "map.getBounds().getSouthWest().toString();");
STATEMENT(centre_text, "map.getCenter().toString();");
STATEMENT(pan_there_and_back, "map.panBy(3, 2); map.panBy(-3, -2);");
// The widget's own statement: its completion value is the new, empty array.
STATEMENT(reset_bounds_array, "mapBounds = [];");
STATEMENT(push_latlng, "mapBounds = []; mapBounds.push(new zelvane.maps.LatLng(44.8084, -0.596805));");
// The five projections of one repaint in a web-map mode.
STATEMENT(repaint_five_projections,
          "mapProjectionAccessor.getPixelPositionOnScreenForLatLng(0, 0);"
          "mapProjectionAccessor.getPixelPositionOnScreenForLatLng(180, 180);"
          "mapProjectionAccessor.getLatLngForPixelPosition(400, 300);"
          "mapProjectionAccessor.getLatLngForPixelPosition(0, 0);"
          "mapProjectionAccessor.getLatLngForPixelPosition(800, 600);");

// What every API function avoids: objects as completion values (a small one, and the map).
BENCHMARK_CAPTURE(evaluate, bounds_object, "map.getBounds();")->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK_CAPTURE(evaluate, map_object, "map;")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  MapPage mapPage(MapPage::Service::Real);
  if (!mapPage.load()) {
    qFatal("the map page did not load");
  }
  mapPage.settle();
  page = &mapPage;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
