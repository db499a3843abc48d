// GraphML from arbitrary bytes: any graph read must be written and read back the same.
#include "dovrel/core/io/GraphMLReader.h"
#include "dovrel/core/io/GraphMLWriter.h"
#include "fuzz/graphfiles/GraphDescription.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

std::unique_ptr<dov::Graph> read(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return dov::readGraphML(buffer, "fuzz.graphml", nullptr);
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
  if (!again || describeGraph(*again) != describeGraph(*graph))
    std::abort();
  return 0;
}
