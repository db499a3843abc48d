/*
 * Reads the sections of a .poly file, projects every vertex from degrees onto the map plane in
 * place, and makes one polygon per section. Vertices are filtered only after projection, since
 * finite degrees can still give a point that is not finite.
 */
#include "views/ZelvaneMapsView/scene/ReadPolyFile.h"

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/scene/FinitePoint.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"
#include "views/ZelvaneMapsView/scene/ParsePolygonFile.h"
#include "views/ZelvaneMapsView/scene/PolygonMapColors.h"

#include <algorithm>
#include <utility>

namespace dov {

Coord polyVertexOnMapPlane(const Coord &longitudeLatitude) {
  // Mercator ordinates grow without bound towards the pole, so exactly 90 is moved just short of
  // it.
  const float latitude = longitudeLatitude.y == 90.f ? 89.999f : longitudeLatitude.y;
  float y = static_cast<float>(latitudeToMercator(2.0 * static_cast<double>(latitude)));
  // A NaN ordinate fails this comparison and passes through, for polyFileMap to drop.
  if (y < -360.f) {
    y = -360.f;
  }
  // Longitude 180 lands at 360; 2e38 doubles to infinity.
  return Coord(2 * longitudeLatitude.x, y, 0);
}

GlComposite *readPolyFile(QString fileName, QString *errorText) {
  auto polygons = parsePolygonFile(fileName, errorText, readPolyFileSections);
  return polygons ? polyFileMap(std::move(*polygons)) : nullptr;
}

// An empty list gives an empty map, not null.
GlComposite *polyFileMap(std::vector<PolyFilePolygon> polygons) {
  auto *composite = new GlComposite(true);
  for (PolyFilePolygon &polygon : polygons) {
    for (std::vector<Coord> &ring : polygon.rings) {
      std::transform(ring.begin(), ring.end(), ring.begin(), polyVertexOnMapPlane);
      // A longitude doubled beyond the float range has no place on the plane.
      ring.erase(std::remove_if(ring.begin(), ring.end(),
                                [](const Coord &vertex) { return !isFinitePoint(vertex); }),
                 ring.end());
    }
    // Rings emptied by the filter stay in the list, so ring positions do not shift.
    composite->addGlEntity(
        new GlComplexPolygon(polygon.rings, kPolygonFillColor, kPolygonOutlineColor), polygon.name);
  }
  return composite;
}

} // namespace dov
