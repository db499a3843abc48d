#ifndef MAPSERVICE_STYLERENDERER_H
#define MAPSERVICE_STYLERENDERER_H

#include "mapservice/tiles/LabelLayout.h"
#include "mapservice/tiles/TileFrame.h"
#include "mapservice/tiles/WorldData.h"

#include <QImage>

#include <memory>

namespace mapservice {

// Draws one map style into a 256 x 256 RGB32 tile. Implementations keep no state between tiles
// and are called from several threads at once.
class StyleRenderer {
public:
  virtual ~StyleRenderer() = default;
  virtual bool needsLabels() const = 0;
  // `labels` is the layout of the tile's zoom when needsLabels(), else null.
  virtual void paint(QImage &tile, const TileFrame &frame, WorldData &data,
                     const LabelLayout *labels) const = 0;

  static std::unique_ptr<StyleRenderer> create(MapStyle style);
};

} // namespace mapservice

#endif
