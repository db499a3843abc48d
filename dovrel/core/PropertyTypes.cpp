/*
 * Converts property values to text and back, with a toString and fromString pair for each value
 * type. The numeric parsers skip outer blanks, accept a leading plus and refuse leftover text.
 * Numbers go through from_chars and to_chars, which ignore the locale, so a decimal point is
 * written and read the same everywhere. Each fromString assigns its result only once the whole
 * text is accepted, so a failed call leaves the caller's value as it was.
 */
#include "dovrel/core/PropertyTypes.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace dov {

namespace {

// A leading '+' is allowed, as in "+5", but not before another sign ("+-5").
const char *skipPlus(const char *p, const char *end) {
  // from_chars does not accept a plus sign, so it is stepped over here. In "+-5" it stays, which
  // makes the number fail to parse.
  if (p < end && *p == '+' && !(p + 1 < end && (p[1] == '-' || p[1] == '+')))
    ++p;
  return p;
}

const char *skipBlanks(const char *p, const char *end) {
  // The cast matters: isspace is undefined for negative values, which a plain char above 127 can
  // have.
  while (p < end && std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  return p;
}

// Reads "(a,b,...)" with exactly `count` numbers into `out`.
bool parseTuple(const std::string &text, double *out, int count) {
  const char *p = skipBlanks(text.data(), text.data() + text.size());
  const char *end = text.data() + text.size();
  if (p == end || *p != '(')
    return false;
  ++p;
  for (int i = 0; i < count; ++i) {
    p = skipBlanks(p, end);
    p = skipPlus(p, end);
    auto result = std::from_chars(p, end, out[i]);
    if (result.ec != std::errc())
      return false;
    p = skipBlanks(result.ptr, end);
    // For three numbers the expected marks are comma, comma, closing bracket. "( 1, +2,3 )" gives
    // 1, 2, 3, while "(1,2)" fails after the 2, where a comma is due. On failure `out` may be
    // partly filled, so callers pass a local array.
    const char expected = i + 1 < count ? ',' : ')';
    if (p == end || *p != expected)
      return false;
    ++p;
  }
  return skipBlanks(p, end) == end;
}

// A finite value beyond the bound would not fit the later cast to float. Infinities and NaN pass,
// since a float can hold them.
bool isFloat(double v) { return std::isfinite(v) ? std::fabs(v) <= 3.4028234663852886e38 : true; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

} // namespace

std::string formatDouble(double value) {
  // These are spellings that from_chars reads back, so non-finite values survive a round trip; the
  // sign of a NaN is dropped.
  if (std::isnan(value))
    return "nan";
  if (std::isinf(value))
    return value > 0 ? "inf" : "-inf";
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // such as "0.1". It adds no terminating null, so the string ends at result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool parseDouble(const std::string &text, double &value) {
  const char *end = text.data() + text.size();
  const char *p = skipBlanks(text.data(), end);
  p = skipPlus(p, end);
  double parsed = 0;
  auto result = std::from_chars(p, end, parsed);
  // Both checks are needed: "1e999" is out of range and sets ec, while "3.5x" parses as 3.5 and
  // leaves the x behind.
  if (result.ec != std::errc() || skipBlanks(result.ptr, end) != end)
    return false;
  value = parsed;
  return true;
}

std::string DoubleType::toString(double value) { return formatDouble(value); }

bool DoubleType::fromString(double &value, const std::string &text) {
  return parseDouble(text, value);
}

std::string IntegerType::toString(int value) { return std::to_string(value); }

// "2.5" is refused because parsing stops at the point, and a number outside the range of int is
// refused through ec.
bool IntegerType::fromString(int &value, const std::string &text) {
  const char *end = text.data() + text.size();
  const char *p = skipBlanks(text.data(), end);
  p = skipPlus(p, end);
  int parsed = 0;
  auto result = std::from_chars(p, end, parsed);
  if (result.ec != std::errc() || skipBlanks(result.ptr, end) != end)
    return false;
  value = parsed;
  return true;
}

std::string BooleanType::toString(bool value) { return value ? "true" : "false"; }

bool BooleanType::fromString(bool &value, const std::string &text) {
  std::string lower;
  // Blanks are dropped wherever they stand and case is ignored, so both " TRUE " and "t rue" read
  // as true.
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c)))
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true" || lower == "1") {
    value = true;
    return true;
  }
  if (lower == "false" || lower == "0") {
    value = false;
    return true;
  }
  return false;
}

std::string PointType::toString(const Coord &v) {
  return "(" + formatDouble(v.x) + "," + formatDouble(v.y) + "," + formatDouble(v.z) + ")";
}

bool PointType::fromString(Coord &value, const std::string &text) {
  double v[3];
  if (!parseTuple(text, v, 3) || !isFloat(v[0]) || !isFloat(v[1]) || !isFloat(v[2]))
    return false;
  value = Coord(float(v[0]), float(v[1]), float(v[2]));
  return true;
}

std::string LineType::toString(const std::vector<Coord> &value) {
  std::string text = "(";
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i)
      text += ",";
    text += PointType::toString(value[i]);
  }
  return text + ")";
}

// "((1,2,3),(4,5,6))" is cut into "(1,2,3)" and "(4,5,6)", each read by PointType, and "()" gives
// an empty list. The comma after a point is optional.
bool LineType::fromString(std::vector<Coord> &value, const std::string &text) {
  const char *end = text.data() + text.size();
  const char *p = skipBlanks(text.data(), end);
  if (p == end || *p != '(')
    return false;
  p = skipBlanks(p + 1, end);
  std::vector<Coord> bends;
  while (p < end && *p == '(') {
    // A point contains no inner brackets, so the first closing bracket ends it.
    const char *close = p;
    while (close < end && *close != ')')
      ++close;
    if (close == end)
      return false;
    Coord c;
    if (!PointType::fromString(c, std::string(p, close + 1)))
      return false;
    bends.push_back(c);
    p = skipBlanks(close + 1, end);
    if (p < end && *p == ',')
      p = skipBlanks(p + 1, end);
  }
  if (p == end || *p != ')' || skipBlanks(p + 1, end) != end)
    return false;
  value.swap(bends);
  return true;
}

std::string SizeType::toString(const Size &v) {
  return "(" + formatDouble(v.w) + "," + formatDouble(v.h) + "," + formatDouble(v.d) + ")";
}

bool SizeType::fromString(Size &value, const std::string &text) {
  double v[3];
  if (!parseTuple(text, v, 3) || !isFloat(v[0]) || !isFloat(v[1]) || !isFloat(v[2]))
    return false;
  value = Size(float(v[0]), float(v[1]), float(v[2]));
  return true;
}

std::string ColorType::toString(const Color &c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

bool ColorType::fromString(Color &value, const std::string &text) {
  const char *end = text.data() + text.size();
  const char *p = skipBlanks(text.data(), end);
  if (p < end && *p == '#') {
    std::string hex(p + 1, end);
    while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back())))
      hex.pop_back();
    // Besides fixing the form, this makes the length even, so hex[i + 1] below stays within the
    // string.
    if (hex.size() != 6 && hex.size() != 8)
      return false;
    // Alpha starts at 255, so six digits give an opaque color: "#ff8000" becomes 255, 128, 0, 255,
    // where "80" is 8 * 16 + 0.
    unsigned char parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0)
        return false;
      parts[i / 2] = static_cast<unsigned char>(hi * 16 + lo);
    }
    value = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
  }
  double v[4];
  if (!parseTuple(text, v, 4))
    return false;
  // The range test is written as a negation so that NaN, for which every comparison is false, is
  // refused too. Fractions such as 12.5 fail the floor test, which leaves whole numbers that fit
  // the casts below.
  for (double component : v)
    if (!(component >= 0 && component <= 255) || component != std::floor(component))
      return false;
  value = Color(static_cast<unsigned char>(v[0]), static_cast<unsigned char>(v[1]),
                static_cast<unsigned char>(v[2]), static_cast<unsigned char>(v[3]));
  return true;
}

} // namespace dov
