#include "views/ZelvaneMapsView/webmap/NumberReply.h"

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <limits>

namespace dov {

namespace {
// Every double of smaller magnitude rounds or truncates to a value an int holds.
constexpr double kIntLimit = static_cast<double>(std::numeric_limits<int>::max());
} // namespace

int integerReply(const QVariant &reply) {
  if (reply.userType() != QMetaType::Double && reply.userType() != QMetaType::Float) {
    return reply.toInt();
  }
  const double value = reply.toDouble();
  if (!std::isfinite(value) || std::fabs(value) >= kIntLimit) {
    return 0;
  }
  return qRound(value);
}

int worldWidthReply(const QVariant &reply) {
  const double width = reply.toString().toDouble() + 1;
  if (!std::isfinite(width) || std::fabs(width) >= kIntLimit) {
    return 1;
  }
  return static_cast<int>(width);
}

} // namespace dov
