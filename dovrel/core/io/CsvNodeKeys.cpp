/*
 * Turns the keys of an edge table into nodes in one of three ways, chosen in build(): an array
 * indexed by the id's value, a text index, or row numbers when there is no id column. build() has
 * to succeed before find() is called. It keeps a pointer to the caller's vector, which must
 * outlive this object and hold the node of row r at index r.
 */
#include "dovrel/core/io/CsvNodeKeys.h"

#include <algorithm>
#include <charconv>

namespace dov {

namespace {

// Larger than any array index, so the bounds check in find() also turns away keys that are not
// counts.
constexpr std::size_t kNotACount = std::size_t(-1);

// The value of a key written as a plain count of at most nine digits, or kNotACount. Plain counts
// and their values correspond one to one, so keys equal as text exactly when their values are.
std::size_t countOf(std::string_view key) {
  // "07" and "7" would both give 7, so a leading zero is refused. Nine digits keep the value below
  // 10^9, which cannot overflow.
  if (key.empty() || key.size() > 9 || (key[0] == '0' && key.size() > 1))
    return kNotACount;
  std::size_t value = 0;
  for (char c : key) {
    if (c < '0' || c > '9')
      return kNotACount;
    value = value * 10 + std::size_t(c - '0');
  }
  return value;
}

} // namespace

bool CsvNodeKeys::build(const CsvTable &nodes, std::optional<std::size_t> idColumn,
                        const std::vector<node> &added, const std::string &fileName,
                        GraphFileError *error) {
  column = idColumn;
  all = &added;
  if (!column)
    return true;
  std::size_t largest = 0;
  for (std::size_t r = 0; r < nodes.rowCount(); ++r) {
    const std::size_t count = countOf(nodes.cell(r, *column));
    // One id that is not a plain count, an empty one included, moves the whole table to the text
    // index, which reports empty ids.
    if (count == kNotACount)
      return buildByText(nodes, fileName, error);
    largest = std::max(largest, count);
  }
  // Beyond this, an array by value would take more memory than the rows are worth.
  if (largest > 2 * nodes.rowCount() + 16)
    return buildByText(nodes, fileName, error);
  // With 100 rows, ids up to 216 get here, while 217 goes by text.
  return buildByCount(nodes, largest, fileName, error);
}

bool CsvNodeKeys::buildByCount(const CsvTable &nodes, std::size_t largest,
                               const std::string &fileName, GraphFileError *error) {
  byCount = true;
  rowOfCount.assign(largest + 1, kNoRow);
  for (std::size_t r = 0; r < nodes.rowCount(); ++r) {
    // build() has checked that each cell is a count no larger than `largest`, so the index is in
    // range.
    std::uint32_t &row = rowOfCount[countOf(nodes.cell(r, *column))];
    if (row != kNoRow)
      return failRepeated(nodes, r, row, fileName, error);
    row = std::uint32_t(r);
  }
  return true;
}

bool CsvNodeKeys::buildByText(const CsvTable &nodes, const std::string &fileName,
                              GraphFileError *error) {
  byText = std::make_unique<KeyIndex>(nodes.rowCount());
  for (std::size_t r = 0; r < nodes.rowCount(); ++r) {
    const std::string_view key = nodes.cell(r, *column);
    if (key.empty())
      return failGraphFile(error, fileName, nodes.rowLine(r), "the node id is empty");
    const std::size_t first = byText->insert(key, r);
    if (first != KeyIndex::none)
      return failRepeated(nodes, r, first, fileName, error);
  }
  return true;
}

bool CsvNodeKeys::failRepeated(const CsvTable &nodes, std::size_t row, std::size_t first,
                               const std::string &fileName, GraphFileError *error) const {
  return failGraphFile(error, fileName, nodes.rowLine(row),
                       "the node id " + quoteForMessage(nodes.cell(row, *column)) +
                           " is already used on line " + std::to_string(nodes.rowLine(first)));
}

node CsvNodeKeys::find(std::string_view key) const {
  if (byCount) {
    const std::size_t count = countOf(key);
    return count < rowOfCount.size() && rowOfCount[count] != kNoRow ? (*all)[rowOfCount[count]]
                                                                     : node();
  }
  if (column) {
    const std::size_t row = byText->find(key);
    return row == KeyIndex::none ? node() : (*all)[row];
  }
  // Without an id column, "1" and "001" both give the first node, while "0", "2x", an empty key or
  // a number past the last row give an invalid node.
  std::size_t row = 0;
  const auto result = std::from_chars(key.data(), key.data() + key.size(), row);
  if (result.ec != std::errc() || result.ptr != key.data() + key.size() || row == 0 ||
      row > all->size())
    return node();
  return (*all)[row - 1];
}

} // namespace dov
