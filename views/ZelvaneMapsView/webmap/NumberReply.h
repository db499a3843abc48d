#ifndef ZELVANEMAPSVIEW_NUMBERREPLY_H
#define ZELVANEMAPSVIEW_NUMBERREPLY_H

#include <QVariant>

namespace dov {

// Reads the page's one-number replies (completion values of script statements).

// An integer reply such as the zoom level: the value converted to an int, 0 when the statement gave
// none. A number that is not finite or does not fit an int reads as 0 too, since Qt's own
// conversion rounds such a double without a range check.
int integerReply(const QVariant &reply);

// The world width: the value's text converted to a double (0 when not a number), plus 1, truncated
// toward zero; 1 when that is no finite number that fits an int.
int worldWidthReply(const QVariant &reply);

} // namespace dov

#endif
