/*
 * Converts between degrees, world units and tile keys with the closed formulas of spherical
 * Mercator. It is plain arithmetic without state.
 */
#include "mapservice/tiles/MercatorProjection.h"

#include <QtMath>

#include <cmath>

namespace mapservice {

QPointF MercatorProjection::toWorld(double longitude, double latitude) {
  // Keeps the sine away from 1 and -1, where the formula below would divide by zero or take the
  // logarithm of 0.
  const double lat = qBound(-kMaxLatitude, latitude, kMaxLatitude);
  const double s = std::sin(qDegreesToRadians(lat));
  return {(longitude + 180.0) / 360.0, 0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)};
}

double MercatorProjection::latitudeOfWorldY(double y) {
  return qRadiansToDegrees(std::atan(std::sinh(M_PI * (1 - 2 * y))));
}

QPointF MercatorProjection::toLonLat(const QPointF &world) {
  return {world.x() * 360.0 - 180.0, latitudeOfWorldY(world.y())};
}

double MercatorProjection::worldPixels(int zoom) { return kTileSize * std::ldexp(1.0, zoom); }

QRectF MercatorProjection::tileBounds(const TileKey &key) {
  const double size = std::ldexp(1.0, -key.zoom);
  return {key.x * size, key.y * size, size, size};
}

bool MercatorProjection::isValid(const TileKey &key) {
  return key.zoom >= 0 && key.zoom <= kMaxZoom && key.y >= 0 && key.y < (1 << key.zoom);
}

TileKey MercatorProjection::wrapped(const TileKey &key) {
  TileKey result = key;
  const int count = 1 << qBound(0, key.zoom, kMaxZoom);
  // A C++ remainder keeps the sign of x, hence the added count: at zoom 2, x = -1 gives -1 + 4 =
  // 3.
  result.x = ((key.x % count) + count) % count;
  return result;
}

} // namespace mapservice
