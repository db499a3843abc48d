#include "mapservice/tiles/GeoRaster.h"

#include <algorithm>
#include <cmath>

namespace mapservice {

namespace {

struct Taps {
  int x0, x1, y0, y1;
  double fx, fy;
};

Taps tapsFor(const QImage &image, double column, double row) {
  const double x = column - 0.5, y = std::clamp(row - 0.5, 0.0, image.height() - 1.0);
  const double fx = std::floor(x), fy = std::floor(y);
  const int w = image.width();
  const int x0 = ((int(fx) % w) + w) % w;
  const int y0 = int(fy);
  return {x0, (x0 + 1) % w, y0, std::min(y0 + 1, image.height() - 1), x - fx, y - fy};
}

} // namespace

bool GeoRaster::load(const QString &path) {
  QImage image(path);
  levels_.clear();
  if (image.isNull())
    return false;
  image = image.convertToFormat(image.isGrayscale() ? QImage::Format_Grayscale8
                                                    : QImage::Format_RGB32);
  levels_.append(image);
  // Smooth scaling works in 32 bits; each copy goes back to the format the sampling expects.
  while (levels_.last().width() >= 512)
    levels_.append(levels_.last()
                       .scaled(levels_.last().size() / 2, Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation)
                       .convertToFormat(image.format()));
  return true;
}

int GeoRaster::levelFor(double pixelsPerDegree) const {
  int best = 0;
  for (int i = 1; i < levels_.size(); ++i)
    if (levels_[i].width() / 360.0 >= pixelsPerDegree)
      best = i;
  return best;
}

double GeoRaster::columnOf(int level, double longitude) const {
  return (longitude + 180.0) / 360.0 * levels_[level].width();
}

double GeoRaster::rowOf(int level, double latitude) const {
  return (90.0 - latitude) / 180.0 * levels_[level].height();
}

QRgb GeoRaster::sampleColour(int level, double column, double row) const {
  const QImage &image = levels_[level];
  const Taps t = tapsFor(image, column, row);
  const auto *top = reinterpret_cast<const QRgb *>(image.constScanLine(t.y0));
  const auto *bottom = reinterpret_cast<const QRgb *>(image.constScanLine(t.y1));
  const QRgb p[4] = {top[t.x0], top[t.x1], bottom[t.x0], bottom[t.x1]};
  const double w[4] = {(1 - t.fx) * (1 - t.fy), t.fx * (1 - t.fy), (1 - t.fx) * t.fy, t.fx * t.fy};
  double r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    r += w[i] * qRed(p[i]);
    g += w[i] * qGreen(p[i]);
    b += w[i] * qBlue(p[i]);
  }
  return qRgb(int(r + 0.5), int(g + 0.5), int(b + 0.5));
}

float GeoRaster::sampleGrey(int level, double column, double row) const {
  const QImage &image = levels_[level];
  const Taps t = tapsFor(image, column, row);
  const uchar *top = image.constScanLine(t.y0);
  const uchar *bottom = image.constScanLine(t.y1);
  const double upper = top[t.x0] + (top[t.x1] - top[t.x0]) * t.fx;
  const double lower = bottom[t.x0] + (bottom[t.x1] - bottom[t.x0]) * t.fx;
  return float(upper + (lower - upper) * t.fy);
}

} // namespace mapservice
