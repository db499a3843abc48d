/*
 * Produces the text form by walking a record and appending to the single buffer out. writeRecord
 * lays out the entries and writeValue picks the stored type, returning to writeRecord for a nested
 * record and going to writeScalar for the rest. The type words and the quoting are shared with the
 * reader, so a change to either alters both what is written and what is accepted.
 */
#include "dovrel/core/DataSetWriter.h"

#include <charconv>
#include <cmath>

namespace dov {

namespace {

// The order must follow the first ten alternatives of DataSet::Value, because words are looked up
// by variant index. The nested record comes next, at index 10.
constexpr const char *scalarWords[] = {"bool",   "int",   "uint",   "int64", "double",
                                       "float",  "string", "coord", "size",  "color"};
constexpr std::size_t scalarCount = sizeof scalarWords / sizeof *scalarWords;
constexpr std::size_t nestedAlternative = scalarCount;

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t utf8SequenceLength(const std::string &text, std::size_t i) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
  // Leads from 0x80 to 0xC1 are refused because they are continuation bytes or could start nothing
  // but an overlong form; those above 0xF4 lie outside Unicode.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      low = 0xA0; // overlong
    else if (lead == 0xED)
      high = 0x9F; // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      low = 0x90; // overlong
    else if (lead == 0xF4)
      high = 0x8F; // beyond U+10FFFF
  } else
    return 0;
  // The length is tested first, so a sequence broken off by the end of the text is rejected before
  // its missing bytes are read.
  if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
    return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
      return 0;
  return length;
}

template <class T> void appendNumber(std::string &out, T value) {
  if constexpr (std::is_floating_point_v<T>) {
    // NaN gets one fixed spelling, since what to_chars writes for it can depend on its sign and on
    // the library.
    if (std::isnan(value)) {
      out += "nan";
      return;
    }
  }
  char buffer[64];
  // Without a precision argument to_chars gives the shortest digits that read back to the same
  // value, and it ignores the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

} // namespace

std::string DataSetWriter::typeName(std::size_t alternative) {
  // The value alternatives are the scalars, the nested record, then a vector of each scalar in
  // the same order; the type words follow that layout.
  static_assert(std::variant_size_v<DataSet::Value> == 2 * scalarCount + 1,
                "a new value type needs a type word");
  if (alternative < scalarCount)
    return scalarWords[alternative];
  if (alternative == nestedAlternative)
    return "dataset";
  // Skips the scalars and the nested record: alternative 13 gives 13 - 10 - 1 = 2, hence "uint[]".
  if (alternative < std::variant_size_v<DataSet::Value>)
    return std::string(scalarWords[alternative - scalarCount - 1]) + "[]";
  return std::string();
}

std::string DataSetWriter::typeName(const DataSet::Value &value) {
  return typeName(value.index());
}

std::string DataSetWriter::quote(const std::string &text) {
  static const char hex[] = "0123456789abcdef";
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // A valid UTF-8 sequence is copied whole and stays readable. Otherwise just this one byte is
    // escaped below, and the scan resumes at the next byte, which may itself start a valid
    // sequence.
    if (c >= 0x80) {
      if (const std::size_t length = utf8SequenceLength(text, i)) {
        quoted.append(text, i, length);
        i += length;
        continue;
      }
    }
    switch (c) {
    case '"': quoted += "\\\""; break;
    case '\\': quoted += "\\\\"; break;
    case '\n': quoted += "\\n"; break;
    case '\r': quoted += "\\r"; break;
    case '\t': quoted += "\\t"; break;
    default:
      // Writes two digits without exception, as the reader requires: byte 0x07 becomes "\x07" and
      // a lone 0xE8 becomes "\xe8".
      if (c < 0x20 || c >= 0x7F) {
        quoted += "\\x";
        quoted += hex[c >> 4];
        quoted += hex[c & 0xF];
      } else
        quoted += static_cast<char>(c);
    }
    ++i;
  }
  quoted += '"';
  return quoted;
}

std::string DataSetWriter::write(const DataSet &record) {
  // Clearing first lets one writer be used again, whatever state the move below left the buffer
  // in.
  out.clear();
  writeRecord(record, 0);
  return std::move(out);
}

// The indent is that of the line holding the opening brace, which is written without indentation
// because it follows a type word or starts the text. Entries sit two columns deeper, and the
// closing brace returns to the indent.
void DataSetWriter::writeRecord(const DataSet &record, int indent) {
  if (record.entries.empty()) {
    out += "{}";
    return;
  }
  out += "{\n";
  bool first = true;
  for (const auto &[key, value] : record.entries) {
    // The separator is written before each entry but the first, so no trailing comma arises, which
    // the reader would refuse.
    if (!first)
      out += ",\n";
    first = false;
    out.append(static_cast<std::size_t>(indent + 2), ' ');
    out += quote(key);
    out += ": ";
    out += typeName(value);
    out += ' ';
    writeValue(value, indent + 2);
  }
  out += '\n';
  out.append(static_cast<std::size_t>(indent), ' ');
  out += '}';
}

void DataSetWriter::writeValue(const DataSet::Value &value, int indent) {
  std::visit(
      [this, indent](const auto &v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, detail::NestedDataSet>)
          writeRecord(v.get(), indent);
        else
          writeScalar(v);
      },
      value);
}

// The bool test must precede the arithmetic one, since bool is an arithmetic type too and to_chars
// does not accept it. Colour bytes are widened to unsigned, the type the reader parses them as.
template <class T> void DataSetWriter::writeScalar(const T &value) {
  if constexpr (std::is_same_v<T, bool>)
    out += value ? "true" : "false";
  else if constexpr (std::is_arithmetic_v<T>)
    appendNumber(out, value);
  else if constexpr (std::is_same_v<T, std::string>)
    out += quote(value);
  else if constexpr (std::is_same_v<T, Coord>)
    writeTuple({value.x, value.y, value.z});
  else if constexpr (std::is_same_v<T, Size>)
    writeTuple({value.w, value.h, value.d});
  else if constexpr (std::is_same_v<T, Color>)
    writeTuple<unsigned>({value.r, value.g, value.b, value.a});
  else
    writeVector(value);
}

template <class T> void DataSetWriter::writeTuple(std::initializer_list<T> values) {
  out += '(';
  bool first = true;
  for (T v : values) {
    if (!first)
      out += ", ";
    first = false;
    appendNumber(out, v);
  }
  out += ')';
}

template <class T> void DataSetWriter::writeVector(const std::vector<T> &values) {
  out += '[';
  bool first = true;
  // Naming T matters for std::vector<bool>, whose iterator yields a proxy object: it is converted
  // to a real bool here.
  for (const T &v : values) {
    if (!first)
      out += ", ";
    first = false;
    writeScalar<T>(v);
  }
  out += ']';
}

} // namespace dov
