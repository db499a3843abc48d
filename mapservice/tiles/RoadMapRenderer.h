#ifndef MAPSERVICE_ROADMAPRENDERER_H
#define MAPSERVICE_ROADMAPRENDERER_H

#include "mapservice/tiles/StyleRenderer.h"

namespace mapservice {

// Light land on a blue sea, coastlines, country borders, place dots and names.
class RoadMapRenderer : public StyleRenderer {
public:
  bool needsLabels() const override { return true; }
  void paint(QImage &tile, const TileFrame &frame, WorldData &data,
             const LabelLayout *labels) const override;
};

} // namespace mapservice

#endif
