/*
 * Paints the road map from the bottom up through one painter, from sea and land to borders and
 * names. Later layers cover earlier ones, so the order of the calls decides what stays visible.
 * Land, coasts and country borders are taken at the same detail, chosen by the zoom.
 */
#include "mapservice/tiles/RoadMapRenderer.h"

#include "mapservice/tiles/FeaturePainter.h"
#include "mapservice/tiles/LabelPainter.h"
#include "mapservice/tiles/MapPalette.h"
#include "mapservice/tiles/VectorPainter.h"

namespace mapservice {

void RoadMapRenderer::paint(QImage &tile, const TileFrame &frame, WorldData &data,
                            const LabelLayout *labels) const {
  const WorldData::Detail detail = WorldData::detailForZoom(frame.key.zoom);
  // Sea is simply what the land rings leave uncovered.
  tile.fill(palette::kRoadSea);
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  VectorPainter outlines(painter, frame);
  const FeaturePainter::Colours features = FeaturePainter::roadMapColours();
  outlines.fillRings(data.land(detail), palette::kRoadLand);
  // Has to follow the land fill, which would otherwise hide it.
  FeaturePainter::paintWater(painter, frame, data, features);
  outlines.strokeLines(data.coasts(detail),
                       QPen(palette::kRoadCoast, VectorPainter::lineWidth(frame.key.zoom, 0.8)));
  FeaturePainter::paintRegionBorders(painter, frame, data, features);
  outlines.strokeBorders(data.borders(detail), palette::kRoadBorder);
  if (labels)
    LabelPainter::paint(painter, frame, *labels, LabelPainter::mapColours());
}

} // namespace mapservice
