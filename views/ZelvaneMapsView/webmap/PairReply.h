#ifndef ZELVANEMAPSVIEW_PAIRREPLY_H
#define ZELVANEMAPSVIEW_PAIRREPLY_H

#include <QString>
#include <utility>

namespace dov {

// Reads the page's two-number replies, "(first, second)": a latitude/longitude text gives
// (latitude, longitude), a point text (x, y). A part that is not a number reads as 0, so an empty
// reply gives (0, 0).
std::pair<double, double> parsePairReply(const QString &reply);

} // namespace dov

#endif
