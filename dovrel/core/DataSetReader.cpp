/*
 * Parses the text form by recursive descent, with pos as the single cursor shared by the methods.
 * A record reads a key, a colon and a type word; the word becomes an index into the value variant,
 * and that index selects the parser for what follows. Each parser returns false on failure after
 * storing a message and an offset, and its callers pass the false straight up. A DataSetReader
 * serves one read, since the cursor is not rewound.
 */
#include "dovrel/core/DataSetReader.h"

#include "dovrel/core/DataSetWriter.h"

#include <charconv>
#include <string_view>
#include <unordered_set>

namespace dov {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Opening brackets and quotes are not in this set, so in "12(3" the whole text counts as one
// number token and is refused as malformed.
bool endsToken(char c) {
  return isBlank(c) || c == ',' || c == ')' || c == ']' || c == '}' || c == ':';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

bool DataSetReader::read(DataSet &result, std::string *error) {
  // Entries go into a local record that is moved to the caller after the check for trailing text,
  // so a late error cannot leave half a record behind.
  DataSet record;
  skipBlanks();
  bool ok = readRecord(record, 1);
  if (ok) {
    skipBlanks();
    if (!atEnd())
      ok = fail("unexpected text after the record");
  }
  if (!ok) {
    if (error) {
      std::size_t line = 1, column = 1;
      for (std::size_t i = 0; i < errorPos && i < text.size(); ++i) {
        if (text[i] == '\n') {
          ++line;
          column = 1;
        } else
          ++column;
      }
      *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               errorMessage;
    }
    return false;
  }
  result = std::move(record);
  return true;
}

// The constant false lets a parser record the error and leave in one return statement.
bool DataSetReader::failAt(std::size_t at, const std::string &message) {
  errorPos = at;
  errorMessage = message;
  return false;
}

std::string DataSetReader::describeHere() const {
  if (atEnd())
    return "the end of the text";
  const unsigned char c = static_cast<unsigned char>(text[pos]);
  // Printable characters are shown as they are; blanks, control bytes and bytes from 0x7F up go
  // through quote, which makes a newline or a stray byte visible in the message.
  if (c > 0x20 && c < 0x7F)
    return std::string("\"") + static_cast<char>(c) + "\"";
  return DataSetWriter::quote(std::string(1, static_cast<char>(c)));
}

void DataSetReader::skipBlanks() {
  while (!atEnd() && isBlank(text[pos]))
    ++pos;
}

bool DataSetReader::expect(char c) {
  skipBlanks();
  if (peek(c)) {
    ++pos;
    return true;
  }
  return fail(std::string("expected \"") + c + "\", found " + describeHere());
}

// The depth is checked before anything is consumed. The outermost call passes 1 and each nested
// record adds 1, so with a limit of 64 the record at depth 65 is refused.
bool DataSetReader::readRecord(DataSet &record, int depth) {
  if (depth > DataSet::maxNestingDepth)
    return fail("records are nested deeper than " + std::to_string(DataSet::maxNestingDepth) +
                " levels");
  if (!expect('{'))
    return false;
  skipBlanks();
  if (peek('}')) {
    ++pos;
    return true;
  }
  // Entries are appended below without going through setValue, so this set is what keeps keys
  // unique. It also avoids scanning the earlier entries for each new key.
  std::unordered_set<std::string> seen;
  for (;;) {
    skipBlanks();
    const std::size_t keyPos = pos;
    std::string key;
    if (!peek('"'))
      return fail("expected a quoted key, found " + describeHere());
    if (!readString(key))
      return false;
    if (!seen.insert(key).second)
      return failAt(keyPos, "duplicate key " + DataSetWriter::quote(key));
    std::size_t alternative = 0;
    if (!expect(':') || !readTypeWord(alternative))
      return false;
    // Adds a placeholder value that readValue then fills in place. Nested records are read into a
    // DataSet of their own, so this vector does not grow while the reference to its last entry is
    // in use.
    record.entries.emplace_back(std::move(key), DataSet::Value());
    if (!readValue(alternative, record.entries.back().second, depth))
      return false;
    skipBlanks();
    if (peek('}')) {
      ++pos;
      return true;
    }
    if (!peek(','))
      return fail("expected \",\" or \"}\" after a value, found " + describeHere());
    // After a comma the loop insists on another key, so a trailing comma before the closing brace
    // is an error.
    ++pos;
  }
}

bool DataSetReader::readTypeWord(std::size_t &alternative) {
  skipBlanks();
  const std::size_t start = pos;
  const auto isLetter = [this](std::size_t at) { return text[at] >= 'a' && text[at] <= 'z'; };
  const auto isDigit = [this](std::size_t at) { return text[at] >= '0' && text[at] <= '9'; };
  // A word starts with a letter but may go on with digits, as "int64" does.
  if (!atEnd() && isLetter(pos))
    while (!atEnd() && (isLetter(pos) || isDigit(pos)))
      ++pos;
  // The brackets must touch the word. In "int [1]" the type is plain int, and the list then fails
  // as a number.
  if (pos + 1 < text.size() && text[pos] == '[' && text[pos + 1] == ']')
    pos += 2;
  const std::string word = text.substr(start, pos - start);
  if (word.empty())
    return fail("expected a type, found " + describeHere());
  // The words come from the writer's own table, so both sides agree on the spelling, and the
  // position of the match is the variant index.
  for (std::size_t i = 0; i < std::variant_size_v<DataSet::Value>; ++i)
    if (DataSetWriter::typeName(i) == word) {
      alternative = i;
      return true;
    }
  return failAt(start, "unknown type \"" + word + "\"");
}

bool DataSetReader::readValue(std::size_t alternative, DataSet::Value &value, int depth) {
  skipBlanks();
  return readAlternative<0>(alternative, value, depth);
}

template <std::size_t I>
bool DataSetReader::readAlternative(std::size_t alternative, DataSet::Value &value, int depth) {
  if constexpr (I < std::variant_size_v<DataSet::Value>) {
    if (alternative != I)
      return readAlternative<I + 1>(alternative, value, depth);
    using T = std::variant_alternative_t<I, DataSet::Value>;
    if constexpr (std::is_same_v<T, detail::NestedDataSet>) {
      DataSet nested;
      if (!readRecord(nested, depth + 1))
        return false;
      value.emplace<I>(std::move(nested));
    } else {
      T read{};
      if (!readScalar(read))
        return false;
      value.emplace<I>(std::move(read));
    }
    return true;
  } else {
    return fail("unknown type");
  }
}

template <class T> bool DataSetReader::readScalar(T &value) {
  if constexpr (std::is_same_v<T, bool>) {
    // The character after the word must end the token, so "truex" is not taken for true.
    for (const char *word : {"true", "false"}) {
      const std::string_view expected(word);
      if (text.compare(pos, expected.size(), expected) == 0 &&
          (pos + expected.size() == text.size() || endsToken(text[pos + expected.size()]))) {
        pos += expected.size();
        value = expected == "true";
        return true;
      }
    }
    return fail("expected true or false, found " + describeHere());
  } else if constexpr (std::is_arithmetic_v<T>) {
    return readNumber(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!peek('"'))
      return fail("expected a quoted string, found " + describeHere());
    return readString(value);
  } else if constexpr (std::is_same_v<T, Coord>) {
    float v[3];
    if (!readTuple(v, 3))
      return false;
    value = Coord(v[0], v[1], v[2]);
    return true;
  } else if constexpr (std::is_same_v<T, Size>) {
    float v[3];
    if (!readTuple(v, 3))
      return false;
    value = Size(v[0], v[1], v[2]);
    return true;
  } else if constexpr (std::is_same_v<T, Color>) {
    // Components are read as unsigned and narrowed after the range check, so 256 is refused
    // instead of wrapping to 0. A negative component already fails in readNumber, since from_chars
    // takes no minus sign for an unsigned type.
    unsigned v[4];
    const std::size_t start = pos;
    if (!readTuple(v, 4))
      return false;
    for (unsigned component : v)
      if (component > 255)
        return failAt(start, "colour components range from 0 to 255");
    value = Color(static_cast<unsigned char>(v[0]), static_cast<unsigned char>(v[1]),
                  static_cast<unsigned char>(v[2]), static_cast<unsigned char>(v[3]));
    return true;
  } else {
    // What remains are the vector types. Their elements come back through readScalar, and as no
    // alternative is a vector of vectors, this goes one level deep.
    return readVector(value);
  }
}

template <class T> bool DataSetReader::readVector(std::vector<T> &values) {
  if (!expect('['))
    return false;
  skipBlanks();
  if (peek(']')) {
    ++pos;
    return true;
  }
  for (;;) {
    skipBlanks();
    T value{};
    if (!readScalar(value))
      return false;
    values.push_back(std::move(value));
    skipBlanks();
    if (peek(']')) {
      ++pos;
      return true;
    }
    if (!peek(','))
      return fail("expected \",\" or \"]\" in a list, found " + describeHere());
    ++pos;
  }
}

// The count is exact: a comma is required after every value but the last and a closing bracket
// after that one, so "(1, 2)" is refused for a Coord.
template <class T> bool DataSetReader::readTuple(T *values, int count) {
  if (!expect('('))
    return false;
  for (int i = 0; i < count; ++i) {
    skipBlanks();
    if (!readNumber(values[i]))
      return false;
    if (!expect(i + 1 < count ? ',' : ')'))
      return false;
  }
  return true;
}

template <class T> bool DataSetReader::readNumber(T &value) {
  const std::size_t start = pos;
  // The token is measured first and from_chars must then use all of it. An int given as "1.5"
  // stops at the point and is malformed instead of becoming 1. The cursor moves on success alone,
  // so an error points at the start of the number.
  std::size_t end = start;
  while (end < text.size() && !endsToken(text[end]))
    ++end;
  if (end == start)
    return fail("expected a number, found " + describeHere());
  const char *first = text.data() + start;
  const char *last = text.data() + end;
  const auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range)
    return fail("number out of range: " + text.substr(start, end - start));
  if (result.ec != std::errc() || result.ptr != last)
    return fail("malformed number: " + DataSetWriter::quote(text.substr(start, end - start)));
  pos = end;
  return true;
}

// The caller must have checked that pos is on the opening quote, which is skipped here unseen. An
// unterminated string is reported at that quote, as the end of the text would tell the user
// little.
bool DataSetReader::readString(std::string &value) {
  const std::size_t start = pos;
  ++pos; // opening quote
  std::string read;
  for (;;) {
    if (atEnd())
      return failAt(start, "unterminated string");
    const char c = text[pos];
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"') {
      ++pos;
      break;
    }
    // Raw line breaks are refused too, so a forgotten closing quote is caught on its own line.
    // Bytes from 0x80 up pass unchanged.
    if (byte < 0x20 || byte == 0x7F)
      return fail("control character in a string (write it as an escape such as \\n or \\x01)");
    if (c != '\\') {
      read += c;
      ++pos;
      continue;
    }
    if (pos + 1 >= text.size())
      return failAt(start, "unterminated string");
    const char escaped = text[pos + 1];
    switch (escaped) {
    case '"': read += '"'; break;
    case '\\': read += '\\'; break;
    case 'n': read += '\n'; break;
    case 'r': read += '\r'; break;
    case 't': read += '\t'; break;
    case 'x': {
      const int high = pos + 2 < text.size() ? hexValue(text[pos + 2]) : -1;
      const int low = pos + 3 < text.size() ? hexValue(text[pos + 3]) : -1;
      if (high < 0 || low < 0)
        return fail("\\x needs two hexadecimal digits");
      // For "\xe8" this is 14 * 16 + 8 = 232. The two digits are skipped here, the backslash and
      // the x by the common step after the switch.
      read += static_cast<char>(high * 16 + low);
      pos += 2;
      break;
    }
    default:
      return fail("unknown escape \\" + std::string(1, escaped));
    }
    pos += 2;
  }
  value = std::move(read);
  return true;
}

} // namespace dov
