#include "dovrel/core/DataSet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Any text either fails with a positioned message or reads into a record whose text form reads
// back to the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  dov::DataSet record;
  std::string error;
  if (!dov::DataSet::fromString(text, record, &error)) {
    if (error.rfind("line ", 0) != 0)
      std::abort();
    return 0;
  }
  const std::string written = record.toString();
  dov::DataSet again;
  if (!dov::DataSet::fromString(written, again, &error) || again.toString() != written)
    std::abort();
  return 0;
}
