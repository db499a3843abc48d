#ifndef DOVREL_CORE_IO_CSVNODEKEYS_H
#define DOVREL_CORE_IO_CSVNODEKEYS_H

#include "dovrel/core/Element.h"
#include "dovrel/core/io/CsvTable.h"
#include "dovrel/core/io/GraphFileError.h"
#include "dovrel/core/io/KeyIndex.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dov {

// Maps the node keys of an edge table to nodes: the cells of the node table's id column, or row
// numbers from 1 without one. Ids that are all plain counts ("0", "17": no sign, blank or leading
// zero) and not too sparse are found by their value, without hashing.
class CsvNodeKeys {
public:
  // Fails, naming the line, on an empty or repeated id.
  bool build(const CsvTable &nodes, std::optional<std::size_t> idColumn,
             const std::vector<node> &added, const std::string &fileName, GraphFileError *error);
  // The node of a key, or an invalid node.
  node find(std::string_view key) const;

private:
  static constexpr std::uint32_t kNoRow = UINT32_MAX;
  bool buildByCount(const CsvTable &nodes, std::size_t largest, const std::string &fileName,
                    GraphFileError *error);
  bool buildByText(const CsvTable &nodes, const std::string &fileName, GraphFileError *error);
  bool failRepeated(const CsvTable &nodes, std::size_t row, std::size_t first,
                    const std::string &fileName, GraphFileError *error) const;

  std::optional<std::size_t> column;
  const std::vector<node> *all = nullptr;
  bool byCount = false;
  // The row of each count, or kNoRow.
  std::vector<std::uint32_t> rowOfCount;
  std::unique_ptr<KeyIndex> byText;
};

} // namespace dov

#endif
