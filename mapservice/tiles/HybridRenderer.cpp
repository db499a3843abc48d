/*
 * Layers the map's lines and names over a satellite tile. The base class paints the imagery first,
 * then a painter on the same image adds water, regional borders, country borders and finally
 * labels, so later layers cover earlier ones.
 */
#include "mapservice/tiles/HybridRenderer.h"

#include "mapservice/tiles/FeaturePainter.h"
#include "mapservice/tiles/LabelPainter.h"
#include "mapservice/tiles/MapPalette.h"
#include "mapservice/tiles/VectorPainter.h"

namespace mapservice {

void HybridRenderer::paint(QImage &tile, const TileFrame &frame, WorldData &data,
                           const LabelLayout *labels) const {
  // The layout is held back from the base class because names drawn now would end up beneath the
  // lines.
  SatelliteRenderer::paint(tile, frame, data, nullptr);
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  const FeaturePainter::Colours features = FeaturePainter::hybridColours();
  FeaturePainter::paintWater(painter, frame, data, features);
  FeaturePainter::paintRegionBorders(painter, frame, data, features);
  VectorPainter(painter, frame)
      .strokeBorders(data.borders(WorldData::detailForZoom(frame.key.zoom)), palette::kHybridBorder);
  // Without a layout the tile is still complete except for its names.
  if (labels)
    LabelPainter::paint(painter, frame, *labels,
                        {palette::kHybridText, palette::kHybridHalo, palette::kHybridCountryText,
                         palette::kHybridText});
}

} // namespace mapservice
