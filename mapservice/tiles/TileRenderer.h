#ifndef MAPSERVICE_TILERENDERER_H
#define MAPSERVICE_TILERENDERER_H

#include "mapservice/tiles/LabelLayout.h"
#include "mapservice/tiles/StyleRenderer.h"
#include "mapservice/tiles/WorldData.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <mutex>

namespace mapservice {

// Draws tiles of the four styles from one set of world data. Safe to call from several threads
// at once; data and label layouts are prepared on first use.
class TileRenderer {
public:
  explicit TileRenderer(const QString &dataDirectory = WorldData::defaultDirectory());

  // A 256 x 256 image; null for a key outside the world (see MercatorProjection::isValid).
  // x is taken modulo 2^zoom.
  QImage render(const TileKey &key);
  // The same as PNG bytes; empty for a key outside the world.
  QByteArray renderPng(const TileKey &key);

  WorldData &data() { return data_; }
  const LabelLayout &labelLayout(int zoom);

private:
  static constexpr int kStyleCount = 4;
  static constexpr int kLayoutCount = LabelLayout::kLastLayoutZoom + 1;

  WorldData data_;
  std::unique_ptr<StyleRenderer> styles_[kStyleCount];
  std::unique_ptr<LabelLayout> layouts_[kLayoutCount];
  std::once_flag layoutOnce_[kLayoutCount];
};

} // namespace mapservice

#endif
