// GraphML from arbitrary bytes: any graph read must be written and read back the same.
#include "dovrel/core/io/GraphMLReader.h"
#include "dovrel/core/io/GraphMLWriter.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

std::unique_ptr<dov::Graph> read(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return dov::readGraphML(buffer, "fuzz.graphml", nullptr);
}

std::string describe(const dov::Graph &g) {
  std::string text = std::to_string(g.numberOfNodes()) + " " + std::to_string(g.numberOfEdges());
  for (const std::string &name : g.getProperties()) {
    const dov::PropertyInterface *p = g.getProperty(name);
    text += "\n" + name + " " + p->getTypename() + " " + p->getNodeDefaultStringValue() + " " +
            p->getEdgeDefaultStringValue();
    for (dov::node n : g.nodes())
      text += "|" + p->getNodeStringValue(n);
    for (dov::edge e : g.edges())
      text += "|" + p->getEdgeStringValue(e);
  }
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto graph = read(QByteArray(reinterpret_cast<const char *>(data), int(size)));
  if (!graph)
    return 0;
  QByteArray written;
  QBuffer out(&written);
  out.open(QIODevice::WriteOnly);
  dov::GraphFileError error;
  if (!dov::writeGraphML(*graph, out, "fuzz.graphml", &error))
    std::abort(); // everything the reader accepts can be written
  const auto again = read(written);
  if (!again || describe(*again) != describe(*graph))
    std::abort();
  return 0;
}
