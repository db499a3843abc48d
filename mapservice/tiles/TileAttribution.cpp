/*
 * Builds the credit line for the map data, noting for each raster the zoom at which its own detail
 * ends, worked out from the width of the image file.
 */
#include "mapservice/tiles/TileAttribution.h"

#include "mapservice/tiles/MercatorProjection.h"
#include "mapservice/tiles/WorldData.h"

#include <QDir>
#include <QImageReader>

namespace mapservice {

namespace {

QString detailNote(const QString &dataDirectory, const char *file, const char *what) {
  // Without a readable file the size is invalid and its width -1, which leads to zoom -1 and an
  // empty note.
  const int zoom = rasterDetailZoom(QImageReader(QDir(dataDirectory).filePath(file)).size().width());
  return zoom < 0 ? QString()
                  : QStringLiteral(" (%1 detail ends at zoom %2)").arg(QLatin1String(what)).arg(zoom);
}

} // namespace

int rasterDetailZoom(int width) {
  if (width < MercatorProjection::kTileSize)
    return width > 0 ? 0 : -1;
  int zoom = 0;
  // Finds the last zoom whose world is no wider than the raster: a width of 21600 gives 6, as 256
  // * 2^6 = 16384 fits and 32768 does not.
  while (MercatorProjection::worldPixels(zoom + 1) <= width)
    ++zoom;
  return zoom;
}

QString tileAttribution(const QString &dataDirectory) {
  return QStringLiteral("Places \u00a9 GeoNames (CC BY 4.0) \u00b7 Outlines: Natural Earth, "
                        "Micro World Data Bank II, US Census Bureau \u00b7 Imagery: NASA Blue "
                        "Marble%1 \u00b7 Relief: SRTM%2")
      .arg(detailNote(dataDirectory, "imagery.jpg", "imagery"),
           detailNote(dataDirectory, "relief.jpg", "relief"));
}

QString tileAttribution() { return tileAttribution(WorldData::defaultDirectory()); }

} // namespace mapservice
