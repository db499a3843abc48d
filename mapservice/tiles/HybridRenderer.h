#ifndef MAPSERVICE_HYBRIDRENDERER_H
#define MAPSERVICE_HYBRIDRENDERER_H

#include "mapservice/tiles/SatelliteRenderer.h"

namespace mapservice {

// The Earth imagery with country borders and names on top.
class HybridRenderer : public SatelliteRenderer {
public:
  bool needsLabels() const override { return true; }
  void paint(QImage &tile, const TileFrame &frame, WorldData &data,
             const LabelLayout *labels) const override;
};

} // namespace mapservice

#endif
