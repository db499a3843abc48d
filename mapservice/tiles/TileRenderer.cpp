/*
 * Turns a tile key into an image: the key is checked, its x wrapped into the world, and the
 * style's painter gets the frame, the world data and, if it needs them, the labels. Painters are
 * created up front, label layouts at their first use.
 */
#include "mapservice/tiles/TileRenderer.h"

#include "mapservice/tiles/PngEncoder.h"

#include <algorithm>

namespace mapservice {

TileRenderer::TileRenderer(const QString &dataDirectory) : data_(dataDirectory) {
  for (MapStyle style : {MapStyle::Road, MapStyle::Satellite, MapStyle::Terrain, MapStyle::Hybrid})
    styles_[int(style)] = StyleRenderer::create(style);
}

const LabelLayout &TileRenderer::labelLayout(int zoom) {
  const int index = std::clamp(zoom, 0, LabelLayout::kLastLayoutZoom);
  // One flag per zoom, so threads wanting the same layout wait for a single build. Zooms past
  // kLastLayoutZoom share the last one.
  std::call_once(layoutOnce_[index],
                 [this, index] { layouts_[index] = std::make_unique<LabelLayout>(data_, index); });
  return *layouts_[index];
}

QImage TileRenderer::render(const TileKey &key) {
  // Must come before styles_ is indexed by the style.
  if (!MercatorProjection::isValid(key) || int(key.style) < 0 || int(key.style) >= kStyleCount)
    return {};
  const TileFrame frame(MercatorProjection::wrapped(key));
  QImage tile(MercatorProjection::kTileSize, MercatorProjection::kTileSize, QImage::Format_RGB32);
  const StyleRenderer &style = *styles_[int(key.style)];
  style.paint(tile, frame, data_, style.needsLabels() ? &labelLayout(key.zoom) : nullptr);
  return tile;
}

QByteArray TileRenderer::renderPng(const TileKey &key) {
  return PngEncoder::encode(render(key));
}

} // namespace mapservice
