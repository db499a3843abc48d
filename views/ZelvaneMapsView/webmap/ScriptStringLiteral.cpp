/*
 * Builds a script string literal by escaping each character outside a small plain set.
 */
#include "views/ZelvaneMapsView/webmap/ScriptStringLiteral.h"

namespace dov {

namespace {
bool isPlain(QChar c) {
  const ushort u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ';
}
} // namespace

QString scriptStringLiteral(const QString &text) {
  QString literal;
  // Room for the longest result: six characters per escaped unit plus both quotes.
  literal.reserve(text.size() * 6 + 2);
  literal += QLatin1Char('"');
  for (const QChar c : text) {
    if (isPlain(c)) {
      literal += c;
    } else {
      literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
  }
  literal += QLatin1Char('"');
  return literal;
}

} // namespace dov
