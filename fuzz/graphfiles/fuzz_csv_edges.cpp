// A CSV edge table from arbitrary bytes, over a fixed node table whose keys the seeds use.
#include "dovrel/core/io/CsvGraphReader.h"

#include <cstdint>

// The returned graph and the error are both dropped: a refused input is an accepted outcome, and
// only a crash or a sanitizer report counts as a finding. The bytes are viewed in place, not
// copied, so the text has a length but no terminating NUL.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const std::string_view nodes = "id,name,weight\n"
                                        "a,Lyon,1\n"
                                        "b,\"Paris, France\",2.5\n"
                                        "c,Marseille,\n"
                                        "LYS,Lyon Saint-Exupery,\n"
                                        "MRS,Marseille Provence,\n"
                                        "PT,Lisbon,3\n"
                                        "ES,Madrid,4\n"
                                        "FR,Paris,5\n";
  const std::string_view edges(reinterpret_cast<const char *>(data), size);
  dov::GraphFileError error;
  dov::readCsvGraph(nodes, "nodes.csv", edges, "fuzz.edges.csv", &error);
  return 0;
}
