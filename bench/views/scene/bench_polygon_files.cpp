// Cost of the largest polygon map files the readers take (PolygonFileLines::kMaxBytes): reading a
// .poly file and a tab-separated file just under the limit into a polygon map, and thinning the
// .poly file. The files are made once in a temporary folder: polygons of 1,000 vertices, written as
// polygon-filter extracts write them.
//
// Each reader runs twice in the same process: "Reference" is the line-by-line parser it replaced
// (tests/.../ReferencePolygonParsers.h) followed by the same building of the map, "Bytes" the
// reader itself. Before anything is timed both parsers must give the same rings, bit for bit, for
// both files, or the benchmark stops. WcLines runs `wc -l` on the same file, the reference for
// speed: every reader row gives share_of_wc_l, its speed as a share of that of `wc -l`.
// peak_growth_per_file_byte is how far the resident memory rose during the row, per byte of file.
// Times are wall-clock times, as for `wc -l` in a process of its own.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dovrel/ogl/GlComposite.h"
#include "tests/support/PeakMemory.h"
#include "tests/views/ZelvaneMapsView/scene/ReferencePolygonParsers.h"
#include "views/ZelvaneMapsView/scene/CsvPolygonRings.h"
#include "views/ZelvaneMapsView/scene/ParsePolygonFile.h"
#include "views/ZelvaneMapsView/scene/PolyFileSections.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"
#include "views/ZelvaneMapsView/scene/ReadPolyFile.h"
#include "views/ZelvaneMapsView/scene/SimplifyPolyFile.h"

namespace {

constexpr int kVerticesPerPolygon = 1000;

QTemporaryDir *folder = nullptr;

[[noreturn]] void stop(const char *what, const QString &path) {
  std::fprintf(stderr, "%s: %s\n", what, qPrintable(path));
  std::exit(1);
}

// A file of `line(i)` for i = 0, 1, ... as long as it stays under the readers' limit.
template <typename Line> QString writeFileUnderTheLimit(const QString &name, Line line) {
  const QString path = folder->filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    stop("cannot write", path);
  }
  const qint64 room = dov::PolygonFileLines::kMaxBytes - 1024;
  for (long i = 0; file.size() < room; ++i) {
    file.write(line(i));
  }
  return path;
}

bool sameRings(const std::vector<std::vector<dov::Coord>> &a,
               const std::vector<std::vector<dov::Coord>> &b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const auto &ringA, const auto &ringB) {
        return ringA.size() == ringB.size() &&
               std::memcmp(ringA.data(), ringB.data(), ringA.size() * sizeof(dov::Coord)) == 0;
      });
}

bool samePolygons(const std::vector<dov::PolyFilePolygon> &a,
                  const std::vector<dov::PolyFilePolygon> &b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const auto &polygonA, const auto &polygonB) {
        return polygonA.name == polygonB.name && sameRings(polygonA.rings, polygonB.rings);
      });
}

template <typename Parse> auto referenceParse(const QString &path, Parse parse) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    stop("cannot read", path);
  }
  return parse(file);
}

template <typename Parse> auto bytesParse(const QString &path, Parse parse) {
  auto parsed = dov::parsePolygonFile(path, nullptr, parse);
  if (!parsed) {
    stop("cannot read", path);
  }
  return std::move(*parsed);
}

QString polyFile() {
  static const QString path = [] {
    const QString written = writeFileUnderTheLimit("big.poly", [](long i) {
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
    if (!samePolygons(referenceParse(written, reference::polyFileSections),
                      bytesParse(written, dov::readPolyFileSections))) {
      stop("the .poly parsers disagree on", written);
    }
    return written;
  }();
  return path;
}

QString csvFile() {
  static const QString path = [] {
    const QString written = writeFileUnderTheLimit("big.csv", [](long i) {
      char text[64];
      std::snprintf(text, sizeof text, "%ld\t%.7f\t%.7f\n", i / kVerticesPerPolygon + 1,
                    -1 + (i % 2000) * 0.001, -3 + (i % 6000) * 0.001);
      return QByteArray(text);
    });
    if (!sameRings(referenceParse(written, reference::csvPolygonRings),
                   bytesParse(written, dov::readCsvPolygonRings))) {
      stop("the CSV parsers disagree on", written);
    }
    return written;
  }();
  return path;
}

void countLines(const QString &path) {
  QProcess wc;
  wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
  if (!wc.waitForFinished(-1) || wc.exitCode() != 0) {
    stop("wc -l failed on", path);
  }
}

// Seconds `wc -l` takes on the file, the best of five runs.
double wcSeconds(const QString &path) {
  static std::map<QString, double> seconds;
  if (!seconds.count(path)) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
      QElapsedTimer timer;
      timer.start();
      countLines(path);
      best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    seconds[path] = best;
  }
  return seconds[path];
}

// Runs `read` on the file at every iteration and reports the speed, its share of `wc -l`'s speed
// and the memory it took.
template <typename Read>
void measureReading(benchmark::State &state, const QString &path, Read read) {
  const double wc = wcSeconds(path);
  const qint64 size = QFile(path).size();
  // What earlier rows freed goes back to the system, so that this row's peak shows.
  malloc_trim(0);
  const PeakMemory memory;
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    std::unique_ptr<dov::GlComposite> map(read(path));
    benchmark::DoNotOptimize(map.get());
  }
  const double seconds = double(timer.nsecsElapsed()) / 1e9 / double(state.iterations());
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["share_of_wc_l"] = wc / seconds;
  state.counters["peak_growth_per_file_byte"] = double(memory.growthBytes()) / double(size);
}

dov::GlComposite *referencePolyRead(const QString &path) {
  return dov::polyFileMap(referenceParse(path, reference::polyFileSections));
}

dov::GlComposite *referenceCsvRead(const QString &path) {
  return dov::csvFileMap(referenceParse(path, reference::csvPolygonRings));
}

dov::GlComposite *bytesPolyRead(const QString &path) { return dov::readPolyFile(path); }

dov::GlComposite *bytesCsvRead(const QString &path) { return dov::readCsvFile(path); }

void BM_WcLines(benchmark::State &state, QString (*file)()) {
  const QString path = file();
  for (auto _ : state) {
    countLines(path);
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_ReadPolyFileAtTheLimit(benchmark::State &state,
                               dov::GlComposite *(*read)(const QString &)) {
  measureReading(state, polyFile(), read);
}

void BM_ReadCsvFileAtTheLimit(benchmark::State &state, dov::GlComposite *(*read)(const QString &)) {
  measureReading(state, csvFile(), read);
}

void BM_SimplifyPolyFileAtTheLimit(benchmark::State &state) {
  const QString path = polyFile();
  malloc_trim(0);
  const PeakMemory memory;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dov::simplifyPolyFile(path, 0.05f));
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
  state.counters["peak_growth_per_file_byte"] =
      double(memory.growthBytes()) / double(QFile(path).size());
}

BENCHMARK_CAPTURE(BM_WcLines, poly, polyFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ReadPolyFileAtTheLimit, Reference, referencePolyRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ReadPolyFileAtTheLimit, Bytes, bytesPolyRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WcLines, csv, csvFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ReadCsvFileAtTheLimit, Reference, referenceCsvRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ReadCsvFileAtTheLimit, Bytes, bytesCsvRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_SimplifyPolyFileAtTheLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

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
