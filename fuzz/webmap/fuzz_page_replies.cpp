// The page's replies: any text read by the pair reply rule, and any completion value read as a
// number. A number that is not finite or does not fit an int never reads as some other number, and
// numbers written the way the page writes them read back exactly.

#include "views/ZelvaneMapsView/webmap/NumberReply.h"
#include "views/ZelvaneMapsView/webmap/PairReply.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr double kIntLimit = std::numeric_limits<int>::max();

bool fitsInt(double value) { return std::isfinite(value) && std::fabs(value) < kIntLimit; }

double doubleAt(const std::uint8_t *data) {
  double value;
  std::memcpy(&value, data, sizeof value);
  return value;
}

// The shortest text that reads back as the same double, as the page's number forms are.
QString shortest(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

void checkPairRoundTrip(double first, double second) {
  if (!std::isfinite(first) || !std::isfinite(second))
    return;
  const auto pair =
      dov::parsePairReply(QStringLiteral("(%1, %2)").arg(shortest(first), shortest(second)));
  if (pair.first != first || pair.second != second)
    std::abort();
}

void checkIntegerReply(double value) {
  const int read = dov::integerReply(QVariant(value));
  if (fitsInt(value) ? std::fabs(read - value) > 0.5 : read != 0)
    std::abort();
}

void checkWorldWidthReply(const QVariant &reply) {
  const double width = std::trunc(reply.toString().toDouble() + 1);
  if (dov::worldWidthReply(reply) != (fitsInt(width) ? static_cast<int>(width) : 1))
    std::abort();
}

} // namespace

// An input is the text of a reply (UTF-8); its first 16 bytes, when there are that many, are also
// read as two doubles, tried as a pair and as number replies.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<int>(size));
  dov::parsePairReply(text);
  dov::integerReply(QVariant(text));
  checkWorldWidthReply(QVariant(text));
  if (size >= 2 * sizeof(double)) {
    const double first = doubleAt(data);
    const double second = doubleAt(data + sizeof(double));
    checkPairRoundTrip(first, second);
    checkIntegerReply(first);
    checkWorldWidthReply(QVariant(second));
    checkWorldWidthReply(QVariant(shortest(second)));
  }
  return 0;
}
