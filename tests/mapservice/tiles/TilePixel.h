#ifndef TESTS_MAPSERVICE_TILES_TILEPIXEL_H
#define TESTS_MAPSERVICE_TILES_TILEPIXEL_H

#include "mapservice/tiles/MercatorProjection.h"
#include "mapservice/tiles/TileRenderer.h"

#include <QPoint>

#include <cmath>

// The tile of `zoom` holding a point, and the point's pixel in it.
struct TilePixel {
  mapservice::TileKey key;
  QPoint pixel;
};

inline TilePixel locate(mapservice::MapStyle style, int zoom, double longitude, double latitude) {
  const QPointF world =
      mapservice::MercatorProjection::toWorld(longitude, latitude) * std::ldexp(1.0, zoom);
  const int x = int(world.x()), y = int(world.y());
  return {{style, zoom, x, y}, QPoint(int((world.x() - x) * 256), int((world.y() - y) * 256))};
}

#endif
