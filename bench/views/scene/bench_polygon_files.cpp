// Cost of the largest polygon map files the readers take (PolygonFileLines::kMaxBytes): reading a
// .poly file and a tab-separated file just under the limit into a polygon map, and thinning the
// .poly file. The files are made once in a temporary folder: polygons of 1,000 vertices, written as
// polygon-filter extracts write them. peak_rss_MiB is the process's peak resident memory after the
// runs (it only grows: compare the first benchmark run alone with --benchmark_filter).

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"
#include "views/ZelvaneMapsView/scene/ReadPolyFile.h"
#include "views/ZelvaneMapsView/scene/SimplifyPolyFile.h"

namespace {

constexpr int kVerticesPerPolygon = 1000;

QTemporaryDir *folder = nullptr;

double peakResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::stod(line.substr(6)) / 1024;
    }
  }
  return 0;
}

// A file of `line(i)` for i = 0, 1, ... as long as it stays under the readers' limit.
template <typename Line> QString writeFileUnderTheLimit(const QString &name, Line line) {
  const QString path = folder->filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
  const qint64 room = dov::PolygonFileLines::kMaxBytes - 1024;
  for (long i = 0; file.size() < room; ++i) {
    file.write(line(i));
  }
  return path;
}

QString polyFile() {
  static const QString path = writeFileUnderTheLimit("big.poly", [](long i) {
    const long vertex = i % (kVerticesPerPolygon + 3);
    if (vertex == 0) {
      return "polygon " + QByteArray::number(qlonglong(i)) + "\n1\n";
    }
    if (vertex > kVerticesPerPolygon) {
      return QByteArray("END\n");
    }
    char text[64];
    std::snprintf(text, sizeof text, "   %.6E   %.6E\n", -180 + (i % 36000) * 0.01,
                  -60 + (i % 12000) * 0.01);
    return QByteArray(text);
  });
  return path;
}

QString csvFile() {
  static const QString path = writeFileUnderTheLimit("big.csv", [](long i) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld\t%.7f\t%.7f\n", i / kVerticesPerPolygon + 1,
                  -1 + (i % 2000) * 0.001, -3 + (i % 6000) * 0.001);
    return QByteArray(text);
  });
  return path;
}

void BM_ReadPolyFileAtTheLimit(benchmark::State &state) {
  const QString path = polyFile();
  for (auto _ : state) {
    std::unique_ptr<dov::GlComposite> map(dov::readPolyFile(path));
    benchmark::DoNotOptimize(map.get());
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
  state.counters["peak_rss_MiB"] = peakResidentMiB();
}

void BM_ReadCsvFileAtTheLimit(benchmark::State &state) {
  const QString path = csvFile();
  for (auto _ : state) {
    std::unique_ptr<dov::GlComposite> map(dov::readCsvFile(path));
    benchmark::DoNotOptimize(map.get());
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
  state.counters["peak_rss_MiB"] = peakResidentMiB();
}

void BM_SimplifyPolyFileAtTheLimit(benchmark::State &state) {
  const QString path = polyFile();
  for (auto _ : state) {
    benchmark::DoNotOptimize(dov::simplifyPolyFile(path, 0.05f));
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
  state.counters["peak_rss_MiB"] = peakResidentMiB();
}

BENCHMARK(BM_ReadPolyFileAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadCsvFileAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SimplifyPolyFileAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  QTemporaryDir temporary;
  folder = &temporary;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
