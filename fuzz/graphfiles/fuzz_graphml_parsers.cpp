// GraphML from arbitrary bytes: whatever the fast parser reads, the stream parser reads the same.
#include "dovrel/core/io/GraphMLFastParser.h"
#include "dovrel/core/io/GraphMLStreamParser.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

std::string describe(const dov::Graph &g) {
  std::string text = std::to_string(g.numberOfNodes()) + " nodes, edges:";
  for (dov::edge e : g.edges())
    text += " " + std::to_string(g.source(e).id) + ">" + std::to_string(g.target(e).id);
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
  QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  bool declined = false;
  const auto fast = dov::parseGraphMLFast(buffer, "fuzz.graphml", nullptr, {}, declined);
  if (declined)
    return 0;
  buffer.seek(0);
  const auto stream = dov::parseGraphMLStream(buffer, "fuzz.graphml", nullptr, {});
  if (!fast || !stream || describe(*fast) != describe(*stream))
    std::abort();
  return 0;
}
