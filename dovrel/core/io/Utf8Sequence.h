#ifndef DOVREL_CORE_IO_UTF8SEQUENCE_H
#define DOVREL_CORE_IO_UTF8SEQUENCE_H

#include <cstddef>

namespace dov {

// The length (2 to 4) of the well-formed UTF-8 sequence of a non-ASCII character at p, or 0 when
// the bytes up to `end` hold none: overlong forms, surrogates and code points beyond U+10FFFF are
// malformed.
inline std::size_t utf8SequenceLength(const unsigned char *p, const unsigned char *end) {
  const unsigned char c = p[0];
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0)
      low = 0xA0;
    else if (c == 0xED)
      high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0)
      low = 0x90;
    else if (c == 0xF4)
      high = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<std::size_t>(end - p) < length || p[1] < low || p[1] > high)
    return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (p[k] < 0x80 || p[k] > 0xBF)
      return 0;
  return length;
}

} // namespace dov

#endif
