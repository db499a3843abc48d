// Reading 100 MB graph files: a GraphML file as writeGraphML writes it and a CSV node table with
// its edge table, both of nodes with latitude, longitude, name, size and colour and edges with a
// weight, two edges per node. Each reader runs beside `wc -l` on the same files, the reference for
// reading bytes at all; bytes_per_second is the speed. The files are made once in a temporary
// folder (DOV_BENCH_GRAPH_MB sets their size in MB, 100 unless told), or kept in the folder that
// DOV_BENCH_GRAPH_DIR names, where they are made only when missing, so that runs of several builds
// read the same files.

#include "dovrel/core/io/CsvGraphReader.h"
#include "dovrel/core/io/GraphMLReader.h"
#include "dovrel/core/io/GraphMLWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEdgesPerNode = 2;

// Where the files are.
QDir folder;

qint64 targetBytes() {
  const char *mb = std::getenv("DOV_BENCH_GRAPH_MB");
  return qint64(mb ? std::atof(mb) : 100) * 1000 * 1000;
}

[[noreturn]] void quit(const std::string &why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::exit(1);
}

// The i-th node's values, spread over the world, and the j-th edge's weight.
double latitudeOf(long i) { return -80 + double(i % 160000) * 0.001 + 0.0000137 * double(i % 7); }
double longitudeOf(long i) { return -180 + double((i * 7919) % 360000) * 0.001; }
std::string nameOf(long i) { return "Place " + std::to_string(i); }
double sizeOf(long i) { return 1 + double(i % 10) * 0.5; }
long sourceOf(long j) { return j / kEdgesPerNode; }
long targetOf(long j, long nodes) { return (j * 31 + 17) % nodes; }
double weightOf(long j) { return double(j % 1000) / 8; }

std::unique_ptr<dov::Graph> makeGraph(long nodeCount) {
  auto graph = std::make_unique<dov::Graph>();
  auto *latitude = graph->getProperty<dov::DoubleProperty>("latitude");
  auto *longitude = graph->getProperty<dov::DoubleProperty>("longitude");
  auto *name = graph->getProperty<dov::StringProperty>("name");
  auto *size = graph->getProperty<dov::SizeProperty>("viewSize");
  auto *color = graph->getProperty<dov::ColorProperty>("viewColor");
  auto *weight = graph->getProperty<dov::DoubleProperty>("weight");
  const std::vector<dov::node> nodes = graph->addNodes(unsigned(nodeCount));
  for (long i = 0; i < nodeCount; ++i) {
    latitude->setNodeValue(nodes[i], latitudeOf(i));
    longitude->setNodeValue(nodes[i], longitudeOf(i));
    name->setNodeValue(nodes[i], nameOf(i));
    const float s = float(sizeOf(i));
    size->setNodeValue(nodes[i], dov::Size(s, s, s));
    color->setNodeValue(nodes[i], dov::Color(i % 256, (i / 256) % 256, 128, 255));
  }
  for (long j = 0; j < nodeCount * kEdgesPerNode; ++j) {
    const dov::edge e =
        graph->addEdge(nodes[sourceOf(j)], nodes[targetOf(j, nodeCount)]);
    weight->setEdgeValue(e, weightOf(j));
  }
  return graph;
}

qint64 fileSize(const QString &path) { return QFileInfo(path).size(); }

// Bytes of GraphML per node, measured on a small graph.
double graphmlBytesPerNode() {
  const QString sample = folder.filePath("sample.graphml");
  dov::GraphFileError error;
  if (!dov::writeGraphML(*makeGraph(1000), sample.toStdString(), &error))
    quit(error.text());
  return double(fileSize(sample)) / 1000;
}

const QString &graphmlFile() {
  static const QString path = [] {
    const QString file = folder.filePath("graph.graphml");
    if (QFileInfo::exists(file))
      return file;
    dov::GraphFileError error;
    const long nodes = long(double(targetBytes()) / graphmlBytesPerNode());
    if (!dov::writeGraphML(*makeGraph(nodes), file.toStdString(), &error))
      quit(error.text());
    return file;
  }();
  return path;
}

void writeLines(const QString &path, const QByteArray &header, long count,
                const std::function<QByteArray(long)> &line) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    quit("cannot write " + path.toStdString());
  QByteArray text = header;
  for (long i = 0; i < count; ++i) {
    text += line(i);
    if (text.size() > (1 << 20)) {
      file.write(text);
      text.clear();
    }
  }
  if (file.write(text) != text.size() || !file.flush())
    quit("cannot write " + path.toStdString());
}

QByteArray nodeLine(long i) {
  char text[160];
  std::snprintf(text, sizeof text, "%ld,%.7f,%.7f,%s,%g,#%02lx%02lx80\n", i, latitudeOf(i),
                longitudeOf(i), nameOf(i).c_str(), sizeOf(i), i % 256, (i / 256) % 256);
  return text;
}

QByteArray edgeLine(long j, long nodes) {
  char text[96];
  std::snprintf(text, sizeof text, "%ld,%ld,%g\n", sourceOf(j), targetOf(j, nodes),
                weightOf(j));
  return text;
}

// The node table and its edge table, together of the target size.
const QStringList &csvFiles() {
  static const QStringList paths = [] {
    const QString nodes = folder.filePath("graph.csv"), edges = folder.filePath("graph.edges.csv");
    if (QFileInfo::exists(nodes) && QFileInfo::exists(edges))
      return QStringList{nodes, edges};
    const double perNode =
        double(nodeLine(123456).size()) + kEdgesPerNode * double(edgeLine(123456, 1000000).size());
    const long count = long(double(targetBytes()) / perNode);
    writeLines(nodes, "id,latitude,longitude,name,size,color\n", count, nodeLine);
    writeLines(edges, "source,target,weight\n", count * kEdgesPerNode,
               [count](long j) { return edgeLine(j, count); });
    return QStringList{nodes, edges};
  }();
  return paths;
}

void countLines(benchmark::State &state, const QStringList &paths) {
  qint64 bytes = 0;
  QString command = "wc -l";
  for (const QString &path : paths) {
    bytes += fileSize(path);
    command += " '" + path + "'";
  }
  command += " > /dev/null";
  for (auto _ : state)
    if (std::system(command.toLocal8Bit().constData()) != 0)
      quit("wc failed");
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ReadGraphML(benchmark::State &state) {
  const std::string path = graphmlFile().toStdString();
  for (auto _ : state) {
    dov::GraphFileError error;
    const auto graph = dov::readGraphML(path, &error);
    if (!graph)
      quit(error.text());
    benchmark::DoNotOptimize(graph->numberOfEdges());
  }
  state.SetBytesProcessed(state.iterations() * fileSize(graphmlFile()));
}

void BM_WcLinesGraphML(benchmark::State &state) { countLines(state, {graphmlFile()}); }

void BM_ReadCsvGraph(benchmark::State &state) {
  const QStringList &paths = csvFiles();
  for (auto _ : state) {
    dov::GraphFileError error;
    const auto graph = dov::readCsvGraph(paths[0].toStdString(), paths[1].toStdString(), &error);
    if (!graph)
      quit(error.text());
    benchmark::DoNotOptimize(graph->numberOfEdges());
  }
  state.SetBytesProcessed(state.iterations() * (fileSize(paths[0]) + fileSize(paths[1])));
}

void BM_WcLinesCsv(benchmark::State &state) { countLines(state, csvFiles()); }

BENCHMARK(BM_ReadGraphML)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcLinesGraphML)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadCsvGraph)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcLinesCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
  QTemporaryDir made;
  const char *kept = std::getenv("DOV_BENCH_GRAPH_DIR");
  folder.setPath(kept ? QString::fromLocal8Bit(kept) : made.path());
  if (!folder.mkpath("."))
    quit("cannot make " + folder.path().toStdString());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
