#include "views/ZelvaneMapsView/scene/VisibleMapRegion.h"

#include <cmath>

#include "views/ZelvaneMapsView/scene/MapPlane.h"
#include "views/ZelvaneMapsView/scene/UsableLatLng.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

namespace dov {

VisibleMapRegion::VisibleMapRegion(int width, int height, float p0x, float p180x,
                                   double centerLongitude, double topLatitude,
                                   double bottomLatitude)
    : width(width), height(height), p0x(p0x), p180x(p180x), centerLongitude(centerLongitude),
      topLatitude(topLatitude), bottomLatitude(bottomLatitude) {}

VisibleMapRegion VisibleMapRegion::query(ZelvaneMaps *map, int width, int height) {
  const Coord p0 = map->getPixelPosOnScreenForLatLng(0, 0);
  const Coord p180 = map->getPixelPosOnScreenForLatLng(180, 180);
  const double center =
      map->getLatLngForPixelPosOnScreen(centerPixel(width), centerPixel(height)).second;
  const double top = map->getLatLngForPixelPosOnScreen(0, 0).first;
  const double bottom = map->getLatLngForPixelPosOnScreen(width, height).first;
  return VisibleMapRegion(width, height, p0.getX(), p180.getX(), center, top, bottom);
}

float VisibleMapRegion::mapWidth() const { return width / (p180x - p0x) * 180; }

float VisibleMapRegion::middleLongitude() const {
  // The map is asked about a whole pixel; for an odd width that pixel lies half a pixel left of
  // the centre, which would shift the whole scene by half a pixel against the map.
  const float planeUnitsPerPixel = 2 * mapWidth() / width;
  const float offCentre = static_cast<float>(0.5 * width - centerPixel(width));
  return static_cast<float>(2 * centerLongitude) + offCentre * planeUnitsPerPixel;
}

BoundingBox VisibleMapRegion::mapPlaneBox() const {
  const float span = mapWidth();
  const float middle = middleLongitude();
  BoundingBox box;
  if (!std::isfinite(span) || !std::isfinite(middle) || !std::isfinite(topLatitude) ||
      !std::isfinite(bottomLatitude) || width <= 0 || height <= 0) {
    return box;
  }
  // Past the edge of the square world the map goes on answering the latitudes of its projection,
  // up to the poles, whose ordinate is infinite. A corner at a pole lies one view height from the
  // other corner; with both there (a map zoomed out beyond its world), the box stops at the world's
  // edges.
  const auto beforeThePole = [](double latitude) { return std::fabs(latitude) < 90; };
  const double viewHeight = height * (2.0 * span / width);
  double top = latitudeToMercator(2 * clampToMercatorLatitude(topLatitude));
  double bottom = latitudeToMercator(2 * clampToMercatorLatitude(bottomLatitude));
  if (beforeThePole(topLatitude)) {
    top = latitudeToMercator(2 * topLatitude);
    bottom = beforeThePole(bottomLatitude) ? latitudeToMercator(2 * bottomLatitude)
                                           : top - viewHeight;
  } else if (beforeThePole(bottomLatitude)) {
    bottom = latitudeToMercator(2 * bottomLatitude);
    top = bottom + viewHeight;
  }
  box.expand(Coord(middle - span / 2, static_cast<float>(top), 0));
  box.expand(Coord(middle + span / 2, static_cast<float>(bottom), 0));
  return box;
}

} // namespace dov
