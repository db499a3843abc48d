#ifndef MAPSERVICE_TERRAINRENDERER_H
#define MAPSERVICE_TERRAINRENDERER_H

#include "mapservice/tiles/StyleRenderer.h"

namespace mapservice {

// Shaded relief coloured by height, with coastlines, borders and names.
class TerrainRenderer : public StyleRenderer {
public:
  bool needsLabels() const override { return true; }
  void paint(QImage &tile, const TileFrame &frame, WorldData &data,
             const LabelLayout *labels) const override;
};

} // namespace mapservice

#endif
