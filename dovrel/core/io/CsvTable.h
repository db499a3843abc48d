#ifndef DOVREL_CORE_IO_CSVTABLE_H
#define DOVREL_CORE_IO_CSVTABLE_H

#include "dovrel/core/io/BlockList.h"
#include "dovrel/core/io/GraphFileError.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace dov {

// A comma-separated table split into cells (RFC 4180 quoting). The separator is the most frequent
// of ',', ';' and tab on the header line. Cells outside quotes lose surrounding blanks; blank lines
// are skipped; line breaks are "\r\n", "\n" or "\r". Cells point into the parsed text, which must
// outlive the table.
class CsvTable {
public:
  // No record (a line, or several when a quoted cell spans lines) may be longer than this.
  static constexpr std::size_t maxRecordBytes = std::size_t(1) << 20;

  // Fails, naming the line, on NUL bytes, invalid UTF-8, an unterminated quote, text after a
  // closing quote, an over-long record, a row whose cell count differs from the header's, or a
  // missing header. A UTF-8 byte order mark is skipped. `progress` hears the fraction of the text
  // parsed.
  bool parse(std::string_view text, const std::string &fileName, GraphFileError *error,
             const GraphFileProgress &progress = {});

  char separator() const { return sep; }
  std::size_t columnCount() const { return columns; }
  std::size_t rowCount() const { return lines.empty() ? 0 : lines.size() - 1; }
  std::string_view headerCell(std::size_t column) const { return unpack(cells[column]); }
  std::string_view cell(std::size_t row, std::size_t column) const {
    return unpack(cells[(row + 1) * columns + column]);
  }
  long headerLine() const { return lines.front(); }
  long rowLine(std::size_t row) const { return lines[row + 1]; }

private:
  // A cell in eight bytes: where it starts (in the text, or its place among the unescaped cells),
  // its length (below 2^21, as no record is longer) and whether it is unescaped.
  static constexpr int kLengthBits = 21;
  static std::uint64_t pack(std::size_t start, std::size_t length, bool isUnescaped) {
    return std::uint64_t(start) << (kLengthBits + 1) | std::uint64_t(length) << 1 | isUnescaped;
  }
  std::string_view unpack(std::uint64_t packed) const {
    const std::size_t start = std::size_t(packed >> (kLengthBits + 1));
    if (packed & 1)
      return unescaped[start];
    return std::string_view(text + start, std::size_t(packed >> 1) & ((1u << kLengthBits) - 1));
  }

  const char *text = nullptr;
  // The header's cells come first, then each row's; lines[0] is the header's line.
  BlockList<std::uint64_t> cells;
  std::vector<long> lines;
  // Quoted cells with doubled quotes, unescaped; a deque keeps their text in place.
  std::deque<std::string> unescaped;
  std::size_t columns = 0;
  char sep = ',';
};

} // namespace dov

#endif
