#ifndef MAPSERVICE_GEORASTER_H
#define MAPSERVICE_GEORASTER_H

#include "mapservice/tiles/CubicKernel.h"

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
  // Width of the full image: where its detail ends.
  int width() const { return levels_.isEmpty() ? 0 : levels_[0].width(); }

  // The coarsest copy that still has at least `pixelsPerDegree` horizontally.
  int levelFor(double pixelsPerDegree) const;
  const QImage &level(int index) const { return levels_[index]; }

  // Pixel coordinates (pixel centres at .5) of a longitude or latitude in a copy.
  double columnOf(int level, double longitude) const;
  double rowOf(int level, double latitude) const;

  // Resamples a copy with `kernel` at every pair of a column and a row (a grid whose columns
  // and rows each keep one source position), separably: columns wrap around the antimeridian,
  // rows stop at the poles. `out` receives rows.size() lines of `stride` pixels.
  void resampleColours(int level, const QVector<double> &columns, const QVector<double> &rows,
                       const CubicKernel &kernel, QRgb *out, int stride) const;
  // The same for a grey copy whose grey values stand for `values` (256 entries): heights, say.
  void resampleValues(int level, const QVector<double> &columns, const QVector<double> &rows,
                      const CubicKernel &kernel, const QVector<float> &values, float *out,
                      int stride) const;

private:
  QVector<QImage> levels_;
};

} // namespace mapservice

#endif
