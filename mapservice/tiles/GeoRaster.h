#ifndef MAPSERVICE_GEORASTER_H
#define MAPSERVICE_GEORASTER_H

#include <QImage>
#include <QString>
#include <QVector>

namespace mapservice {

// A world image in plate carrée (longitude -180..180 left to right, latitude 90..-90 top to
// bottom) with halved copies, so that a small map samples a copy of about its own size instead
// of skipping pixels of the full image.
class GeoRaster {
public:
  // Keeps colour images as RGB32 and grey ones as Grayscale8.
  bool load(const QString &path);
  bool isNull() const { return levels_.isEmpty(); }

  // The coarsest copy that still has at least `pixelsPerDegree` horizontally.
  int levelFor(double pixelsPerDegree) const;
  const QImage &level(int index) const { return levels_[index]; }

  // Pixel coordinates (pixel centres at .5) of a longitude or latitude in a copy.
  double columnOf(int level, double longitude) const;
  double rowOf(int level, double latitude) const;

  // Bilinear samples; columns wrap around the antimeridian, rows stop at the poles.
  QRgb sampleColour(int level, double column, double row) const;
  float sampleGrey(int level, double column, double row) const;

private:
  QVector<QImage> levels_;
};

} // namespace mapservice

#endif
