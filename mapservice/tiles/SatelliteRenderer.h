/*
 * Declares the style that shows the raster imagery without text, and therefore asks for no label
 * layout.
 */
#ifndef MAPSERVICE_SATELLITERENDERER_H
#define MAPSERVICE_SATELLITERENDERER_H

#include "mapservice/tiles/StyleRenderer.h"

namespace mapservice {

// The Earth imagery alone.
class SatelliteRenderer : public StyleRenderer {
public:
  bool needsLabels() const override { return false; }
  void paint(QImage &tile, const TileFrame &frame, WorldData &data,
             const LabelLayout *labels) const override;
};

} // namespace mapservice

#endif
