/*
 * Paints the terrain style in two stages. The land outlines are first drawn into a grey mask, by
 * which paintRelief tells land from sea; then water, lines and names go over the finished relief.
 */
#include "mapservice/tiles/TerrainRenderer.h"

#include "mapservice/tiles/FeaturePainter.h"
#include "mapservice/tiles/LabelPainter.h"
#include "mapservice/tiles/MapPalette.h"
#include "mapservice/tiles/RasterPainter.h"
#include "mapservice/tiles/VectorPainter.h"

namespace mapservice {

void TerrainRenderer::paint(QImage &tile, const TileFrame &frame, WorldData &data,
                            const LabelLayout *labels) const {
  const WorldData::Detail detail = WorldData::detailForZoom(frame.key.zoom);
  QImage landMask(tile.size(), QImage::Format_Grayscale8);
  landMask.fill(0);
  {
    // The inner scope ends this painter before the mask is read.
    QPainter maskPainter(&landMask);
    maskPainter.setRenderHint(QPainter::Antialiasing);
    // Antialiasing gives coast pixels values between 0 and 255, which paintRelief uses as blending
    // weights.
    VectorPainter(maskPainter, frame).fillRings(data.land(detail), Qt::white);
  }
  tile.fill(palette::kRoadSea);
  RasterPainter::paintRelief(tile, frame, data, landMask);

  // Opened only now, because paintRelief writes to the tile's scan lines directly.
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  VectorPainter outlines(painter, frame);
  const FeaturePainter::Colours features = FeaturePainter::terrainColours();
  FeaturePainter::paintWater(painter, frame, data, features);
  outlines.strokeLines(data.coasts(detail),
                       QPen(palette::kTerrainCoast, VectorPainter::lineWidth(frame.key.zoom, 0.7)));
  FeaturePainter::paintRegionBorders(painter, frame, data, features);
  outlines.strokeBorders(data.borders(detail), palette::kTerrainBorder);
  if (labels)
    LabelPainter::paint(painter, frame, *labels, LabelPainter::mapColours());
}

} // namespace mapservice
