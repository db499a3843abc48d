#ifndef ZELVANEMAPSVIEW_GREATCIRCLE_H
#define ZELVANEMAPSVIEW_GREATCIRCLE_H

#include <utility>
#include <vector>

namespace dov {

// Most degrees of arc between two bends of a great-circle edge: smooth at every zoom the web map
// has, at about 80 bends for a flight across the Pacific.
constexpr double kGreatCircleStepDegrees = 1;

// The points of the great circle from a to b (latitude, longitude in degrees), strictly between
// them and no more than kGreatCircleStepDegrees apart. Longitudes run on from a's without a jump
// (each within 180 degrees of the one before), so the arc is unbroken on the map plane. None when
// the ends coincide or are antipodal, where no single great circle joins them.
std::vector<std::pair<double, double>> greatCircleBends(const std::pair<double, double> &a,
                                                        const std::pair<double, double> &b);

} // namespace dov

#endif
