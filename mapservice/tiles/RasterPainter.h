#ifndef MAPSERVICE_RASTERPAINTER_H
#define MAPSERVICE_RASTERPAINTER_H

#include "mapservice/tiles/TileFrame.h"
#include "mapservice/tiles/WorldData.h"

#include <QImage>

namespace mapservice {

// Fills a tile pixel by pixel from the world rasters, reprojected from plate carrée to Web
// Mercator. A pixel's longitude depends only on its column and its latitude only on its row,
// so the rasters are resampled separably. Beyond a raster's own detail the picture is enlarged
// with a cubic filter, smoothly rather than in blocks.
class RasterPainter {
public:
  // Satellite imagery (Mitchell–Netravali cubic), from the copy nearest the tile's scale.
  static void paintImagery(QImage &tile, const TileFrame &frame, const GeoRaster &imagery);
  // Hypsometric tint on land and depth tint at sea, with hill shading lit from the north-west;
  // heights resampled with a cubic B-spline, whose smooth slopes keep the shading free of the
  // source's pixel grid.
  // `landMask` (Grayscale8, 255 = land) decides land and sea so that coasts stay sharp.
  static void paintRelief(QImage &tile, const TileFrame &frame, WorldData &data,
                          const QImage &landMask);
};

} // namespace mapservice

#endif
