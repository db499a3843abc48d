#include "views/ZelvaneMapsView/webmap/PairReply.h"

namespace dov {

namespace {
// C-locale conversion that ignores surrounding blanks and gives 0 for anything but a number.
double toNumber(const QString &text) { return text.toDouble(); }
} // namespace

std::pair<double, double> parsePairReply(const QString &reply) {
  const int comma = reply.lastIndexOf(QLatin1Char(','));
  const int closing = reply.lastIndexOf(QLatin1Char(')'));
  // Without a comma the first number runs to the end of the text.
  const QString first = comma < 0 ? reply.mid(1) : reply.mid(1, comma - 1);
  // The second runs up to the last closing parenthesis when one follows the comma.
  const QString second =
      closing > comma ? reply.mid(comma + 1, closing - comma - 1) : reply.mid(comma + 1);
  return {toNumber(first), toNumber(second)};
}

} // namespace dov
