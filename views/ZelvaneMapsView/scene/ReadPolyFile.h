#ifndef ZELVANEMAPSVIEW_READPOLYFILE_H
#define ZELVANEMAPSVIEW_READPOLYFILE_H

#include "dovrel/core/Coord.h"
#include "views/ZelvaneMapsView/scene/PolyFileSections.h"

#include <QString>

#include <vector>

namespace dov {

class GlComposite;

// A polygon map from a polygon-filter (.poly) file (PolyFileSections.h): one complex polygon per
// name line, named by that line with its terminator, filled black at alpha 50 with an opaque black
// outline; a vertex without a finite map-plane point is left out. Null, with the reason in
// *errorText (when given), only when the file cannot be opened or is larger than a polygon map may
// be (PolygonFileLines.h); the caller owns the result.
GlComposite *readPolyFile(QString fileName, QString *errorText = nullptr);

// The polygon map of the polygons of a .poly file as read (PolyFileSections.h), as readPolyFile
// makes it; the caller owns the result.
GlComposite *polyFileMap(std::vector<PolyFilePolygon> polygons);

// The map-plane point of a .poly vertex (longitude, latitude in degrees): latitude 90 is taken as
// 89.999 and ordinates south of -360 (about -85.05 degrees) are held at -360.
Coord polyVertexOnMapPlane(const Coord &longitudeLatitude);

} // namespace dov

#endif
