#ifndef TILESDATA_RASTERBUILDER_H
#define TILESDATA_RASTERBUILDER_H

#include <QImage>
#include <QString>

// Builds the two world rasters of data/tiles/, both plate carrée (longitude -180..180 left to
// right, latitude 90..-90 top to bottom).
class RasterBuilder {
public:
  // Joins the grey relief tiles of one level of Marble's "srtm" map (grey grows with height,
  // ocean floor included) into one image.
  static QImage joinReliefTiles(const QString &srtmDir, int level, QString *error);
  // Heights in metres for each grey value, measured against the level-0 tiles of Marble's
  // "srtm2" map, which store metres exactly (above sea level only). Below sea level the table
  // is a nominal depth, good for colouring.
  static QVector<double> calibrateGreyLevels(const QString &srtmDir, const QString &srtm2Dir,
                                             QString *error);
  // Blue Marble imagery with its patch of missing data (near black, off Antarctica) filled with
  // the ocean next to it.
  static QImage patchedImagery(const QString &blueMarblePath, int *patchedPixels, QString *error);
};

#endif
