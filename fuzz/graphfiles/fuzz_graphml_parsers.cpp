// GraphML from arbitrary bytes: whatever the fast parser reads, the stream parser reads the same.
#include "dovrel/core/io/GraphMLFastParser.h"
#include "dovrel/core/io/GraphMLStreamParser.h"
#include "fuzz/graphfiles/GraphDescription.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  bool declined = false;
  const auto fast = dov::parseGraphMLFast(buffer, "fuzz.graphml", nullptr, {}, declined);
  // A declined file leaves nothing to compare.
  if (declined)
    return 0;
  // The fast parser has already read from the buffer; without the rewind the stream parser would
  // start wherever that one stopped.
  buffer.seek(0);
  const auto stream = dov::parseGraphMLStream(buffer, "fuzz.graphml", nullptr, {});
  // Two null graphs abort as well, so the fast parser must decline malformed input, not fail on
  // it.
  if (!fast || !stream || describeGraph(*fast) != describeGraph(*stream))
    std::abort();
  return 0;
}
