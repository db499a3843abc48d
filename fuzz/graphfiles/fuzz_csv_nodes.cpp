// A CSV node table from arbitrary bytes.
#include "dovrel/core/io/CsvGraphReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  dov::GraphFileError error;
  dov::readCsvGraph(text, "fuzz.csv", std::nullopt, std::string(), &error);
  return 0;
}
