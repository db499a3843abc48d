/*
 * Paints the satellite style from the imagery raster.
 */
#include "mapservice/tiles/SatelliteRenderer.h"

#include "mapservice/tiles/MapPalette.h"
#include "mapservice/tiles/RasterPainter.h"

namespace mapservice {

void SatelliteRenderer::paint(QImage &tile, const TileFrame &frame, WorldData &data,
                              const LabelLayout *) const {
  // Stays visible if the imagery is null, as paintImagery then draws nothing.
  tile.fill(palette::kRoadSea);
  RasterPainter::paintImagery(tile, frame, data.imagery());
}

} // namespace mapservice
