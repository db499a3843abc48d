#include "dovrel/core/io/XmlText.h"

#include "dovrel/core/io/Utf8Sequence.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace dov::xmltext {

namespace {

// Bytes that stand for themselves at a place, so that runs of them are copied at once.
using ByteTable = std::array<bool, 256>;

ByteTable plainBytes(Place place) {
  ByteTable plain{};
  for (int c = 0x20; c < 0x80; ++c)
    plain[std::size_t(c)] = true;
  if (place != Place::Attribute)
    plain['\t'] = plain['\n'] = true;
  if (place != Place::Raw)
    plain['&'] = plain['<'] = false;
  if (place == Place::Content)
    plain[']'] = false;
  return plain;
}

const ByteTable &plainAt(Place place) {
  static const ByteTable tables[] = {plainBytes(Place::Content), plainBytes(Place::Attribute),
                                     plainBytes(Place::Raw)};
  return tables[int(place)];
}

bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void appendUtf8(char32_t c, std::string &out) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// The length of the UTF-8 sequence of an XML character at p, or 0.
std::size_t utf8Length(const unsigned char *p, const unsigned char *end) {
  const std::size_t length = utf8SequenceLength(p, end);
  // U+FFFE and U+FFFF are not characters of XML.
  if (length == 3 && p[0] == 0xEF && p[1] == 0xBF && p[2] >= 0xBE)
    return 0;
  return length;
}

// Reads the reference at p ('&' … ';'); the character it stands for goes to `c`.
const unsigned char *readReference(const unsigned char *p, const unsigned char *end,
                                   char32_t &c) {
  const auto *semicolon =
      static_cast<const unsigned char *>(std::memchr(p, ';', std::size_t(end - p)));
  if (!semicolon)
    return nullptr;
  const char *name = reinterpret_cast<const char *>(p + 1);
  const std::size_t length = std::size_t(semicolon - p - 1);
  static const struct {
    const char *name;
    char32_t c;
  } predefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
  for (const auto &entity : predefined)
    if (length == std::strlen(entity.name) && std::memcmp(name, entity.name, length) == 0) {
      c = entity.c;
      return semicolon + 1;
    }
  if (length < 2 || name[0] != '#')
    return nullptr;
  const bool hex = name[1] == 'x';
  const char *digits = name + (hex ? 2 : 1), *digitsEnd = name + length;
  // Digits only: from_chars would take no sign, but hex digits must not be read as decimal.
  for (const char *d = digits; d < digitsEnd; ++d)
    if (!(*d >= '0' && *d <= '9') && !(hex && ((*d >= 'a' && *d <= 'f') || (*d >= 'A' && *d <= 'F'))))
      return nullptr;
  std::uint32_t value = 0;
  const auto result = std::from_chars(digits, digitsEnd, value, hex ? 16 : 10);
  if (digits == digitsEnd || result.ec != std::errc() || result.ptr != digitsEnd ||
      !isXmlChar(value))
    return nullptr;
  c = value;
  return semicolon + 1;
}

} // namespace

bool decode(const char *from, const char *to, Place place, std::string *out) {
  const ByteTable &plain = plainAt(place);
  const auto *p = reinterpret_cast<const unsigned char *>(from);
  const auto *end = reinterpret_cast<const unsigned char *>(to);
  while (p < end) {
    const unsigned char *run = p;
    while (p < end && plain[*p])
      ++p;
    if (out)
      out->append(reinterpret_cast<const char *>(run), std::size_t(p - run));
    if (p == end)
      break;
    const unsigned char c = *p;
    if (c >= 0x80) {
      const std::size_t length = utf8Length(p, end);
      if (length == 0)
        return false;
      if (out)
        out->append(reinterpret_cast<const char *>(p), length);
      p += length;
    } else if (c == '&') {
      char32_t referenced = 0;
      p = readReference(p, end, referenced);
      if (!p)
        return false;
      if (out)
        appendUtf8(referenced, *out);
    } else if (c == '\r' || c == '\n' || c == '\t') {
      // A line end is "\n" whatever it was written as; in an attribute every blank is a space.
      if (c == '\r' && p + 1 < end && p[1] == '\n')
        ++p;
      ++p;
      if (out)
        *out += place == Place::Attribute ? ' ' : c == '\t' ? '\t' : '\n';
    } else if (c == ']') {
      if (end - p >= 3 && p[1] == ']' && p[2] == '>')
        return false;
      ++p;
      if (out)
        *out += ']';
    } else {
      return false; // '<' in an attribute, or a control character
    }
  }
  return true;
}

} // namespace dov::xmltext
