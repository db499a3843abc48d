#ifndef ZELVANEMAPSVIEW_CSVPOLYGONRINGS_H
#define ZELVANEMAPSVIEW_CSVPOLYGONRINGS_H

#include "dovrel/core/Coord.h"

#include <vector>

class QIODevice;

namespace dov {

// The rings of a tab-separated polygon file, "id<TAB>latitude<TAB>longitude" in radians, as
// map-plane points. Consecutive data lines with the same id form a ring; a change of id and any
// line that does not hold exactly three fields end it. Rings come in file order, none empty.
std::vector<std::vector<Coord>> readCsvPolygonRings(QIODevice &input);

} // namespace dov

#endif
