/*
 * Narrows a column's type cell by cell: int, double and bool all start as possible, and each
 * non-empty cell strikes out those it doesn't fit. Numbers are stored during the same pass, so add
 * must be called once per row, in row order, before kind and the take functions are used. The
 * static parsers accept a cell only when its whole text is a value.
 */
#include "dovrel/core/io/CsvColumnType.h"

#include <cctype>
#include <charconv>

namespace dov {

namespace {

// The digits and sign that from_chars reads, once an optional '+' and code-like leading zeros have
// been ruled out; empty when the text cannot be a number.
std::string_view numberText(std::string_view text) {
  // from_chars takes no '+', so it is removed here; "+-5" must be refused, or it would read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-')
      return {};
  }
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  // "007" and "-01" are refused, while "0" and "0.5" pass.
  if (digits.size() > 1 && digits[0] == '0' && std::isdigit(static_cast<unsigned char>(digits[1])))
    return {};
  return text;
}

// `word` must already be in lower case, as only `text` is folded.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size())
    return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
      return false;
  return true;
}

} // namespace

bool CsvColumnType::parseInt(std::string_view text, int &value) {
  text = numberText(text);
  if (text.empty())
    return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters fail, as in "12a", and so does 2147483648, which is out of range for an
  // int but can still make a double column.
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool CsvColumnType::parseDouble(std::string_view text, bool decimalComma, double &value) {
  text = numberText(text);
  if (text.empty())
    return false;
  const char *const end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  if (result.ec == std::errc() && result.ptr == end)
    return true;
  // "45,75" stops the first attempt at the comma and is retried as "45.75"; "1,234,5" and
  // "1.234,5" are refused as ambiguous.
  const std::size_t comma = text.find(',');
  if (!decimalComma || comma == std::string_view::npos ||
      text.find_first_of(",.", comma + 1) != std::string_view::npos ||
      text.find('.') != std::string_view::npos)
    return false;
  std::string pointed(text);
  pointed[comma] = '.';
  result = std::from_chars(pointed.data(), pointed.data() + pointed.size(), value);
  return result.ec == std::errc() && result.ptr == pointed.data() + pointed.size();
}

bool CsvColumnType::parseBool(std::string_view text, bool &value) {
  if (equalsIgnoringCase(text, "true")) {
    value = true;
    return true;
  }
  if (equalsIgnoringCase(text, "false")) {
    value = false;
    return true;
  }
  return false;
}

CsvColumnType::CsvColumnType(bool decimalComma, std::size_t rows) : decimalComma(decimalComma) {
  // Room the numbers never fill takes no memory: pages count once written.
  ints.reserve(rows);
  doubles.reserve(rows);
}

void CsvColumnType::add(std::string_view cell) {
  int i = 0;
  double d = 0;
  bool b = false;
  if (!cell.empty()) {
    any = true;
    if (allInt && !parseInt(cell, i))
      allInt = false;
    if (allDouble && !allInt && !parseDouble(cell, decimalComma, d))
      allDouble = false;
    if (allBool && !parseBool(cell, b))
      allBool = false;
    // An int reads as the same double, but for "-0".
    if (allInt)
      d = i == 0 && cell.front() == '-' ? -0.0 : double(i);
  }
  // While ints fit, both vectors grow, so the doubles are complete when ints end: "1" then "2.5"
  // drops the ints and leaves 1.0 and 2.5. Assigning a new vector, unlike clear(), gives up the
  // reserved room.
  if (allInt)
    ints.push_back(i);
  else
    ints = std::vector<int>();
  if (allDouble)
    doubles.push_back(d);
  else
    doubles = std::vector<double>();
}

CsvColumnType::Kind CsvColumnType::kind() const {
  // The flags are still true for a column without content, so `any` is tested first; Int precedes
  // Double because an int column passes both.
  if (!any)
    return Empty;
  if (allInt)
    return Int;
  if (allDouble)
    return Double;
  if (allBool)
    return Bool;
  return String;
}

CsvColumnType::Kind CsvColumnType::common(Kind a, Kind b) {
  if (a == b || b == Empty)
    return a;
  if (a == Empty)
    return b;
  // Only int and double widen to each other; bool with int, for example, falls back to string.
  if ((a == Int && b == Double) || (a == Double && b == Int))
    return Double;
  return String;
}

const char *CsvColumnType::typeName(Kind kind) {
  switch (kind) {
  case Int:
    return "int";
  case Double:
    return "double";
  case Bool:
    return "bool";
  case Empty:
  case String:
    break;
  }
  return "string";
}

} // namespace dov
