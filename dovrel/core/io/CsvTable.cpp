/*
 * Checks a whole text for NUL bytes and bad UTF-8, picks the separator, then splits the text into
 * cells in one pass. A cell is stored as an offset and a length in the caller's text, unless it
 * was quoted and holds doubled quotes; then an unescaped copy is kept and the cell refers to that.
 * parse() first clears what an earlier call left, and after a failure the table may hold only some
 * of the rows.
 */
#include "dovrel/core/io/CsvTable.h"

#include "dovrel/core/io/Utf8Sequence.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace dov {

namespace {

// Bytes of text that have to pass between two progress reports.
constexpr std::size_t kProgressStep = std::size_t(1) << 20;

// Line (1-based) of the byte at `offset`; a line break is "\r\n", "\n" or a lone "\r".
long lineAt(std::string_view text, std::size_t offset) {
  long line = 1;
  // In "\r\n" the "\r" is passed over and the "\n" counts, so the pair makes one break.
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
      ++line;
  return line;
}

// parse() passes a quote as `to`, so a "\r" right before it is a break of its own.
long countLineBreaks(const char *from, const char *to) {
  long count = 0;
  for (const char *p = from; p < to; ++p)
    if (*p == '\n' || (*p == '\r' && (p + 1 >= to || p[1] != '\n')))
      ++count;
  return count;
}

// Offset of the first NUL byte or malformed UTF-8 sequence (overlong forms, surrogates and code
// points beyond U+10FFFF included), or npos.
std::size_t findBadByte(std::string_view text, bool *isNul) {
  const auto *s = reinterpret_cast<const unsigned char *>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    // Eight bytes at a time while they are ASCII without NUL, as most tables are.
    for (std::uint64_t word; i + sizeof word <= n; i += sizeof word) {
      // Copying the bytes avoids reading a word from an address that may not be aligned.
      std::memcpy(&word, s + i, sizeof word);
      constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
      // The first test finds a byte of 0x80 or more, the second a zero byte: taking 1 from 0x00
      // sets its high bit, which ~word lets through. On a hit `i` stays at the start of the word,
      // and the code below steps to the exact byte.
      if ((word & highs) || ((word - ones) & ~word & highs))
        break;
    }
    if (i == n)
      break;
    const unsigned char c = s[i];
    if (c >= 0x01 && c < 0x80) {
      ++i;
      continue;
    }
    *isNul = c == 0;
    if (c == 0)
      return i;
    const std::size_t length = utf8SequenceLength(s + i, s + n);
    if (length == 0)
      return i;
    i += length;
  }
  return std::string_view::npos;
}

// The most frequent of ',', ';' and tab outside quotes on the first line with any text; ',' on
// ties and when none occurs.
char detectSeparator(const char *p, const char *end) {
  while (p < end && (*p == '\n' || *p == '\r' || *p == ' '))
    ++p;
  std::size_t commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (; p < end; ++p) {
    const char c = *p;
    // A doubled quote flips the state twice and so leaves it unchanged.
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && (c == '\n' || c == '\r'))
      break;
    else if (!quoted && c == ',')
      ++commas;
    else if (!quoted && c == ';')
      ++semicolons;
    else if (!quoted && c == '\t')
      ++tabs;
  }
  // A semicolon or tab has to beat the commas outright; three of each and no comma give ';'.
  if (semicolons > commas && semicolons >= tabs)
    return ';';
  if (tabs > commas && tabs > semicolons)
    return '\t';
  return ',';
}

// A tab is a blank unless it separates cells. An empty result still points into the text, which
// parse() needs to work out its offset.
std::string_view trimmed(const char *from, const char *to, char sep) {
  auto blank = [sep](char c) { return c == ' ' || (c == '\t' && sep != '\t'); };
  while (from < to && blank(*from))
    ++from;
  while (to > from && blank(to[-1]))
    --to;
  return std::string_view(from, std::size_t(to - from));
}

} // namespace

bool CsvTable::parse(std::string_view text, const std::string &fileName, GraphFileError *error,
                     const GraphFileProgress &progress) {
  cells.clear();
  lines.clear();
  unescaped.clear();
  columns = 0;
  this->text = text.data();
  const auto at = [&text](const char *p) { return std::size_t(p - text.data()); };

  std::size_t start = 0;
  // The mark is passed by starting later, not by cutting the text, so offsets still count from the
  // first byte.
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0)
    start = 3;
  bool isNul = false;
  const std::size_t bad = findBadByte(text.substr(start), &isNul);
  if (bad != std::string_view::npos)
    return failGraphFile(error, fileName, lineAt(text, start + bad),
                         isNul ? "binary data (a NUL byte): not a text table"
                               : "text that is not valid UTF-8");

  const char *const begin = text.data() + start;
  const char *const end = text.data() + text.size();
  sep = detectSeparator(begin, end);
  std::array<bool, 256> endsCell{};
  endsCell[static_cast<unsigned char>(sep)] = endsCell['\n'] = endsCell['\r'] = true;

  const char *p = begin;
  const char *nextReport = begin + kProgressStep;
  long line = 1;
  std::vector<std::uint64_t> record;
  while (p < end) {
    const char *const recordStart = p;
    const long recordLine = line;
    bool blank = true;
    record.clear();
    for (;;) {
      // A quote opens a quoted cell only as the cell's first byte; after a leading space it is
      // ordinary text.
      if (p < end && *p == '"') {
        const long quoteLine = line;
        const char *const cellStart = p + 1;
        const char *q = cellStart;
        bool doubled = false;
        const char *cellEnd = nullptr;
        while (!cellEnd) {
          const auto *quote = static_cast<const char *>(std::memchr(q, '"', std::size_t(end - q)));
          if (!quote)
            return failGraphFile(error, fileName, quoteLine,
                                 "a quoted cell is never closed (missing '\"')");
          // Quoted cells may span lines, so the breaks inside them are counted here to keep later
          // line numbers right.
          line += countLineBreaks(q, quote);
          if (quote + 1 < end && quote[1] == '"') {
            doubled = true;
            q = quote + 2;
          } else {
            cellEnd = quote;
          }
        }
        p = cellEnd + 1;
        while (p < end && *p == ' ')
          ++p;
        if (p < end && *p != sep && *p != '\n' && *p != '\r')
          return failGraphFile(error, fileName, line, "text after the closing quote of a cell");
        if (doubled) {
          std::string &cell = unescaped.emplace_back();
          cell.reserve(std::size_t(cellEnd - cellStart));
          // For a""b this appends a and one quote, steps over the second quote, then appends b.
          for (const char *c = cellStart; c < cellEnd; ++c) {
            cell += *c;
            if (*c == '"')
              ++c;
          }
          // The start is an index into `unescaped` here, not an offset in the text; the flag tells
          // unpack() which it is.
          record.push_back(pack(unescaped.size() - 1, cell.size(), true));
        } else {
          record.push_back(pack(at(cellStart), std::size_t(cellEnd - cellStart), false));
        }
        // A quoted cell is content even when empty, so a line with just "" is a row.
        blank = false;
      } else {
        const char *q = p;
        while (q < end && !endsCell[static_cast<unsigned char>(*q)])
          ++q;
        const std::string_view cell = trimmed(p, q, sep);
        record.push_back(pack(at(cell.data()), cell.size(), false));
        if (!cell.empty())
          blank = false;
        p = q;
      }
      // The limit of 2^20 bytes keeps lengths within the 21 bits that pack() gives them. A longer
      // cell is already packed at this point, but failing here keeps it out of the table.
      if (std::size_t(p - recordStart) > maxRecordBytes)
        return failGraphFile(error, fileName, recordLine,
                             "the line is too long (over " + std::to_string(maxRecordBytes >> 20) +
                                 " MiB)");
      // Another cell follows a separator even at the end of the text, so "a," has two cells and a
      // line with just "," is not blank.
      if (p < end && *p == sep) {
        ++p;
        blank = false;
        continue;
      }
      if (p < end) {
        if (*p == '\r' && p + 1 < end && p[1] == '\n')
          ++p;
        ++p;
        ++line;
      }
      break;
    }
    if (blank)
      continue;
    // The first record fixes the column count. Later ones must match it, since cell() finds its
    // place as (row + 1) * columns + column.
    if (lines.empty()) {
      columns = record.size();
    } else if (record.size() != columns) {
      return failGraphFile(error, fileName, recordLine,
                           "the row has " + std::to_string(record.size()) +
                               " cells but the header has " + std::to_string(columns));
    }
    for (std::uint64_t cell : record)
      cells.push_back(cell);
    lines.push_back(recordLine);
    if (progress && p >= nextReport) {
      nextReport = p + kProgressStep;
      if (!progress(double(p - begin) / double(end - begin)))
        return cancelGraphFile(error, fileName);
    }
  }
  if (lines.empty())
    return failGraphFile(error, fileName, 0, "the file is empty: a header line is needed");
  return true;
}

} // namespace dov
