/*
 * Draws water and regional borders into a tile through a VectorPainter, with the tile's zoom
 * choosing both the data detail and the line widths. The colour sets decide which parts appear, so
 * one painting routine serves several map styles. Callers run the two paint steps separately and
 * can draw other layers between them.
 */
#include "mapservice/tiles/FeaturePainter.h"

#include "mapservice/tiles/MapPalette.h"
#include "mapservice/tiles/VectorPainter.h"

namespace mapservice {

FeaturePainter::Colours FeaturePainter::roadMapColours() {
  return {palette::kRoadGlacier, palette::kRoadSea, palette::kRoadCoast, palette::kRoadRiver,
          palette::kRoadRegionBorder};
}

FeaturePainter::Colours FeaturePainter::terrainColours() {
  return {palette::kTerrainGlacier, palette::kTerrainLake, palette::kTerrainCoast,
          palette::kTerrainRiver, palette::kTerrainRegionBorder};
}

// Rivers share the shore colour here, and the invalid first colour makes paintWater skip the
// glaciers.
FeaturePainter::Colours FeaturePainter::hybridColours() {
  // The imagery shows the ice itself.
  return {QColor(), palette::kHybridLake, palette::kHybridShore, palette::kHybridShore,
          palette::kHybridRegionBorder};
}

void FeaturePainter::paintWater(QPainter &painter, const TileFrame &frame, WorldData &data,
                                const Colours &colours) {
  const int zoom = frame.key.zoom;
  const WorldData::Detail detail = WorldData::detailForZoom(zoom);
  VectorPainter vectors(painter, frame);
  // Ice is filled first, so a lake that overlaps a glacier stays visible.
  if (colours.glacier.isValid())
    vectors.fillRings(data.glaciers(detail), colours.glacier);
  if (colours.lake.isValid())
    vectors.fillRings(data.lakes(detail), colours.lake);
  // Strokes the same rings that were filled, after the fill, which would otherwise cover the inner
  // half of the line.
  if (colours.shore.isValid())
    vectors.strokeLines(data.lakes(detail), QPen(colours.shore, VectorPainter::lineWidth(zoom, 0.6)));
  // Rivers come last and run over the shore lines. Their base width is 0.7 at zooms 3 to 5 and 1.0
  // from zoom 6 on.
  if (colours.river.isValid() && zoom >= kFirstRiverZoom)
    vectors.strokeLines(data.rivers(detail),
                        QPen(colours.river, VectorPainter::lineWidth(zoom, zoom >= 6 ? 1.0 : 0.7),
                             Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void FeaturePainter::paintRegionBorders(QPainter &painter, const TileFrame &frame,
                                        WorldData &data, const Colours &colours) {
  const int zoom = frame.key.zoom;
  if (!colours.regionBorder.isValid() || zoom < kFirstRegionBorderZoom)
    return;
  VectorPainter(painter, frame)
      .strokeLines(data.regionBorders(WorldData::detailForZoom(zoom)),
                   QPen(colours.regionBorder, VectorPainter::lineWidth(zoom, 0.7), Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
}

} // namespace mapservice
