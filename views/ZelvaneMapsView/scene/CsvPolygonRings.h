#ifndef ZELVANEMAPSVIEW_CSVPOLYGONRINGS_H
#define ZELVANEMAPSVIEW_CSVPOLYGONRINGS_H

#include "dovrel/core/Coord.h"

#include <vector>

namespace dov {

class PolygonFileLines;

// The rings of a tab-separated polygon file, "id<TAB>latitude<TAB>longitude" in radians, as
// map-plane points. Consecutive data lines with the same id form a ring; a change of id and any
// line that does not hold exactly three fields end it. A point without finite coordinates on the
// map plane (a pole, numbers out of range) is left out. Rings come in file order, none empty.
std::vector<std::vector<Coord>> readCsvPolygonRings(PolygonFileLines &lines);

} // namespace dov

#endif
