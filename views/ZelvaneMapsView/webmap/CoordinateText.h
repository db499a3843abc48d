#ifndef ZELVANEMAPSVIEW_COORDINATETEXT_H
#define ZELVANEMAPSVIEW_COORDINATETEXT_H

#include <QString>

namespace dov {

// How a latitude or longitude is written into a page statement: general notation with six
// significant digits and '.' as separator, whatever the user's locale ("44.8084", "-0.596805",
// "180", "1e-07").
QString coordinateText(double value);

} // namespace dov

#endif
