#ifndef MAPSERVICE_MERCATORPROJECTION_H
#define MAPSERVICE_MERCATORPROJECTION_H

#include "mapservice/tiles/TileSource.h"

#include <QPointF>
#include <QRectF>

namespace mapservice {

// Web Mercator in "world units": x and y run from 0 to 1 across the square world, x eastwards
// from 180° W, y southwards from 85.0511° N. At zoom z the world is 256 * 2^z pixels wide.
class MercatorProjection {
public:
  static constexpr double kMaxLatitude = 85.05112877980659; // where the world becomes square
  static constexpr int kTileSize = 256;
  static constexpr int kMaxZoom = 20;

  // Latitudes beyond ±kMaxLatitude land on the top or bottom edge.
  static QPointF toWorld(double longitude, double latitude);
  static QPointF toLonLat(const QPointF &world);
  static double latitudeOfWorldY(double y);

  static double worldPixels(int zoom);
  // The world square covered by a tile, in world units.
  static QRectF tileBounds(const TileKey &key);
  // Zoom within 0..20 and y within 0 .. 2^zoom - 1. Any x is accepted: the world repeats
  // east and west, so x is taken modulo 2^zoom (see wrapped).
  static bool isValid(const TileKey &key);
  static TileKey wrapped(const TileKey &key);
};

} // namespace mapservice

#endif
