#ifndef ZELVANEMAPSVIEW_POLYGONFILENUMBERS_H
#define ZELVANEMAPSVIEW_POLYGONFILENUMBERS_H

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

// The number conversions the polygon files are read with, on bytes. They give exactly what the
// framework's byte-array conversions (QByteArray::toDouble, toInt, toUInt) give for the same text,
// which the files' rules were first written with and which stored files rely on, at the speed of
// std::from_chars. Inline: they run for every piece of every line.

namespace dov {

// The white space of the conversions: blank, tab, line feed, vertical tab, form feed, return.
constexpr bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline std::string_view trimmedText(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isAsciiSpace(text[begin])) {
    ++begin;
  }
  while (end > begin && isAsciiSpace(text[end - 1])) {
    --end;
  }
  return text.substr(begin, end - begin);
}

constexpr bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number and whether the text as a whole was one. A text that is not gives 0, except a
// number beyond the double range, which gives the infinity of its sign.
struct TextNumber {
  double value = 0;
  bool ok = false;
};

namespace detail {

// Whether the digits of a number std::from_chars found out of range,
// "[digits][.digits][e[+-]digits]", stand for a huge rather than a tiny magnitude. Out of range
// means beyond 1e308 or below 1e-323, so the sign of the decimal exponent of the first significant
// digit tells.
inline bool overflows(std::string_view digits) {
  long long exponent = 0; // of the first significant digit, before the written exponent
  bool significant = false;
  bool fraction = false;
  std::size_t i = 0;
  for (; i < digits.size() && (isDecimalDigit(digits[i]) || digits[i] == '.'); ++i) {
    if (digits[i] == '.') {
      fraction = true;
    } else if (!significant) {
      exponent -= fraction ? 1 : 0;
      significant = digits[i] != '0';
    } else if (!fraction) {
      ++exponent;
    }
  }
  long long written = 0;
  bool negative = false;
  if (i < digits.size()) { // 'e' or 'E'
    ++i;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) {
      negative = digits[i] == '-';
      ++i;
    }
    for (; i < digits.size() && written < 1000000; ++i) {
      written = written * 10 + (digits[i] - '0');
    }
  }
  return exponent + (negative ? -written : written) >= 0;
}

// Reads "[digits][.digits][e[+-]digits]" with at most 19 digits, standing for a decimal integer
// of at most 2^53 times a power of ten of at most 22: both are exact doubles, so the one rounding
// of their product or quotient is the correctly rounded value std::from_chars would give, only
// sooner. False, with `value` untouched, for any other text.
inline bool readShortDecimal(std::string_view text, double &value) {
  constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::uint64_t integer = 0;
  int digits = 0;
  int exponent = 0;
  std::size_t i = 0;
  for (; i < text.size() && isDecimalDigit(text[i]); ++i, ++digits) {
    integer = integer * 10 + std::uint64_t(text[i] - '0');
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDecimalDigit(text[i]); ++i, ++digits, --exponent) {
      integer = integer * 10 + std::uint64_t(text[i] - '0');
    }
  }
  if (digits == 0 || digits > 19) {
    return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    i += i < text.size() && (text[i] == '-' || text[i] == '+');
    const std::size_t first = i;
    int written = 0;
    for (; i < text.size() && isDecimalDigit(text[i]) && written < 1000; ++i) {
      written = written * 10 + (text[i] - '0');
    }
    if (i == first) {
      return false;
    }
    exponent += negative ? -written : written;
  }
  if (i != text.size() || integer > (std::uint64_t(1) << 53) || exponent < -22 || exponent > 22) {
    return false;
  }
  value = exponent < 0 ? double(integer) / powersOfTen[-exponent]
                       : double(integer) * powersOfTen[exponent];
  return true;
}

} // namespace detail

// QByteArray::toDouble of `text`: white space around the number allowed, "nan", "inf", "+inf" and
// "-inf" only as the whole text, white space alone a valid 0, the empty text none; below the
// smallest double no number either, and 0.
inline TextNumber textToDouble(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  if (text.size() <= 4 && !isDecimalDigit(text.front())) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (text == "nan") {
      return {std::numeric_limits<double>::quiet_NaN(), true};
    }
    if (text == "inf" || text == "+inf") {
      return {infinity, true};
    }
    if (text == "-inf") {
      return {-infinity, true};
    }
  }
  std::string_view number = trimmedText(text);
  if (number.empty()) {
    return {0, true};
  }
  const bool negative = number.front() == '-';
  if (negative || number.front() == '+') {
    number.remove_prefix(1);
  }
  if (number.empty() || !(isDecimalDigit(number.front()) || number.front() == '.')) {
    return {};
  }
  double value = 0;
  if (detail::readShortDecimal(number, value)) {
    return {negative ? -value : value, true};
  }
  const std::from_chars_result read =
      std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ptr != number.data() + number.size() || read.ec == std::errc::invalid_argument) {
    return {};
  }
  if (read.ec == std::errc::result_out_of_range) {
    if (!detail::overflows(number)) {
      return {};
    }
    value = std::numeric_limits<double>::infinity();
    return {negative ? -value : value, false};
  }
  return {negative ? -value : value, true};
}

// The sign and size of a decimal integer, read as the framework's toInt and toUInt read it: up to a
// first NUL byte, white space around it allowed, an optional sign, then digits only. The size stops
// growing past the 32-bit range.
struct TextInteger {
  std::uint64_t magnitude = 0;
  bool negative = false;
  bool ok = false;
};

inline TextInteger textToInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isAsciiSpace(text[i])) {
    ++i;
  }
  TextInteger integer;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    integer.negative = text[i] == '-';
    ++i;
  }
  const std::size_t digits = i;
  constexpr std::uint64_t beyond = std::uint64_t(1) << 33;
  for (; i < text.size() && isDecimalDigit(text[i]); ++i) {
    if (integer.magnitude < beyond) {
      integer.magnitude = integer.magnitude * 10 + std::uint64_t(text[i] - '0');
    }
  }
  const bool someDigits = i > digits;
  while (i < text.size() && isAsciiSpace(text[i])) {
    ++i;
  }
  integer.ok = someDigits && (i == text.size() || text[i] == '\0');
  return integer;
}

// QByteArray::toUInt: whether `text` is an unsigned 32-bit decimal integer ("-0" is not).
inline bool isUnsignedText(std::string_view text) {
  const TextInteger integer = textToInteger(text);
  return integer.ok && !integer.negative &&
         integer.magnitude <= std::numeric_limits<std::uint32_t>::max();
}

// QByteArray::toInt: the 32-bit decimal integer of `text`, 0 for any other text.
inline int textToInt(std::string_view text) {
  const TextInteger integer = textToInteger(text);
  const std::uint64_t limit = std::uint64_t(std::numeric_limits<int>::max()) + integer.negative;
  if (!integer.ok || integer.magnitude > limit) {
    return 0;
  }
  const long long value = static_cast<long long>(integer.magnitude);
  return static_cast<int>(integer.negative ? -value : value);
}

} // namespace dov

#endif
