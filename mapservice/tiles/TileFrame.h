#ifndef MAPSERVICE_TILEFRAME_H
#define MAPSERVICE_TILEFRAME_H

#include "mapservice/tiles/MercatorProjection.h"

namespace mapservice {

// Where a tile sits in the world: converts world units to the tile's own pixels.
struct TileFrame {
  explicit TileFrame(const TileKey &tileKey)
      : key(tileKey), worldPixels(MercatorProjection::worldPixels(tileKey.zoom)),
        bounds(MercatorProjection::tileBounds(tileKey)) {}

  QPointF toPixels(const QPointF &world) const {
    return {(world.x() - bounds.left()) * worldPixels, (world.y() - bounds.top()) * worldPixels};
  }
  // The tile grown by `pixels` on each side, in world units.
  QRectF area(double pixels) const {
    const double m = pixels / worldPixels;
    return bounds.adjusted(-m, -m, m, m);
  }
  // Longitude and latitude of a pixel centre of the tile.
  double longitudeOfColumn(double column) const {
    return (bounds.left() + (column + 0.5) / worldPixels) * 360.0 - 180.0;
  }
  double latitudeOfRow(double row) const {
    return MercatorProjection::latitudeOfWorldY(bounds.top() + (row + 0.5) / worldPixels);
  }

  TileKey key;
  double worldPixels;
  QRectF bounds;
};

} // namespace mapservice

#endif
