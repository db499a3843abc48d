#ifndef ZELVANEMAPSVIEW_POLYFILESECTIONS_H
#define ZELVANEMAPSVIEW_POLYFILESECTIONS_H

#include "dovrel/core/Coord.h"

#include <string>
#include <vector>

namespace dov {

class PolygonFileLines;

// One polygon of a polygon-filter (.poly) file: its name line, line terminator included, and its
// rings of (longitude, latitude, 0) in degrees, as read.
struct PolyFilePolygon {
  std::string name;
  std::vector<std::vector<Coord>> rings;
};

// The polygons of a .poly file, in file order. Each line is taken with its terminator, up to a
// first NUL byte: "" and "\n" and "END\n" are skipped; a plain unsigned number (a section header)
// ends the current ring; a line of blank-separated pieces of which at least two are numbers is a
// vertex (the first number the longitude, the last the latitude; white space alone is no number),
// kept only when both are finite floats; any other line names a new polygon. Rings read before the
// first name belong to it; a file without a name line has no polygon. The last polygon is kept even
// without rings; an earlier one only with rings.
std::vector<PolyFilePolygon> readPolyFileSections(PolygonFileLines &lines);

} // namespace dov

#endif
