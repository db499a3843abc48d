// Any text (as UTF-16 units, lone surrogates included) becomes a literal that holds only the
// characters of a plain double-quoted script string and decodes back to exactly that text.

#include "views/ZelvaneMapsView/webmap/ScriptStringLiteral.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool isPlain(QChar c) {
  const ushort u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ';
}

int hexDigit(QChar c) {
  const ushort u = c.unicode();
  if (u >= '0' && u <= '9')
    return u - '0';
  if (u >= 'a' && u <= 'f')
    return u - 'a' + 10;
  return -1; // the writer uses lower case only
}

// What a script engine makes of the literal; aborts on anything but plain characters and \uXXXX.
QString decode(const QString &literal) {
  if (literal.size() < 2 || literal.front() != QLatin1Char('"') || literal.back() != QLatin1Char('"'))
    std::abort();
  QString text;
  for (int i = 1; i < literal.size() - 1; ++i) {
    const QChar c = literal.at(i);
    if (isPlain(c)) {
      text += c;
      continue;
    }
    if (c != QLatin1Char('\\') || i + 5 >= literal.size() || literal.at(i + 1) != QLatin1Char('u'))
      std::abort();
    ushort unit = 0;
    for (int k = 2; k < 6; ++k) {
      const int digit = hexDigit(literal.at(i + k));
      if (digit < 0)
        std::abort();
      unit = static_cast<ushort>(unit * 16 + digit);
    }
    text += QChar(unit);
    i += 5;
  }
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  QString text(static_cast<int>(size / 2), Qt::Uninitialized);
  std::memcpy(text.data(), data, static_cast<std::size_t>(text.size()) * sizeof(QChar));
  if (decode(dov::scriptStringLiteral(text)) != text)
    std::abort();
  return 0;
}
