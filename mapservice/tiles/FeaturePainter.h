#ifndef MAPSERVICE_FEATUREPAINTER_H
#define MAPSERVICE_FEATUREPAINTER_H

#include "mapservice/tiles/TileFrame.h"
#include "mapservice/tiles/WorldData.h"

#include <QPainter>

namespace mapservice {

// Lakes, glaciers, rivers and first-level borders in one tile, from the data of the tile's
// detail (coarser data at small scales, finer when zoomed in; rivers and regional borders only
// once the map is large enough for them). A colour left invalid leaves its part out.
class FeaturePainter {
public:
  struct Colours {
    QColor glacier, lake, shore, river, regionBorder;
  };
  static Colours roadMapColours();
  static Colours terrainColours();
  static Colours hybridColours();

  // Glaciers and lakes filled, lake shores and rivers stroked; before the coasts.
  static void paintWater(QPainter &painter, const TileFrame &frame, WorldData &data,
                         const Colours &colours);
  // Borders of states and provinces; before the country borders.
  static void paintRegionBorders(QPainter &painter, const TileFrame &frame, WorldData &data,
                                 const Colours &colours);

  // Rivers and regional borders from this zoom on: below it they would only clutter the map.
  static constexpr int kFirstRiverZoom = 3;
  static constexpr int kFirstRegionBorderZoom = 3;
};

} // namespace mapservice

#endif
