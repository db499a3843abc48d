#include "mapservice/tiles/RasterPainter.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace mapservice {

namespace {

constexpr int kSize = MercatorProjection::kTileSize;
constexpr double kEarthCircumference = 40075016.686; // metres at the equator

struct Stop {
  float height;
  QRgb colour;
};

// Land from lowland green through dry yellows and browns to rock and snow.
constexpr std::array<Stop, 10> kLandTint = {{{0, 0xffa5cb92},
                                             {150, 0xffbdd69c},
                                             {400, 0xffdedfa6},
                                             {800, 0xffe8cf92},
                                             {1300, 0xffd9b07c},
                                             {2000, 0xffc49268},
                                             {2800, 0xffad7f61},
                                             {3800, 0xffa99a8e},
                                             {4800, 0xffdcd8d4},
                                             {6000, 0xffffffff}}};
// Sea from the shelf to the deep ocean (heights are nominal below sea level).
constexpr std::array<Stop, 5> kSeaTint = {{{-8000, 0xff4f86b8},
                                           {-4000, 0xff6a9fcc},
                                           {-1200, 0xff8bbadf},
                                           {-300, 0xffa7cfeb},
                                           {0, 0xffbfe0f3}}};

template <std::size_t N> QRgb tint(const std::array<Stop, N> &stops, float h) {
  if (h <= stops.front().height)
    return stops.front().colour;
  for (std::size_t i = 1; i < N; ++i)
    if (h <= stops[i].height) {
      const float t = (h - stops[i - 1].height) / (stops[i].height - stops[i - 1].height);
      const QRgb a = stops[i - 1].colour, b = stops[i].colour;
      return qRgb(int(qRed(a) + (qRed(b) - qRed(a)) * t), int(qGreen(a) + (qGreen(b) - qGreen(a)) * t),
                  int(qBlue(a) + (qBlue(b) - qBlue(a)) * t));
    }
  return stops.back().colour;
}

QRgb shade(QRgb c, float factor) {
  auto channel = [factor](int v) { return std::clamp(int(v * factor + 0.5f), 0, 255); };
  return qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
}

QRgb mix(QRgb sea, QRgb land, int landWeight) {
  auto channel = [landWeight](int s, int l) { return (s * (255 - landWeight) + l * landWeight) / 255; };
  return qRgb(channel(qRed(sea), qRed(land)), channel(qGreen(sea), qGreen(land)),
              channel(qBlue(sea), qBlue(land)));
}

// Slopes shrink with the scale; exaggerate them so that small maps still show their mountains.
double exaggeration(int zoom) { return std::clamp(2.0 * std::pow(2.0, (10 - zoom) * 0.5), 1.5, 40.0); }

} // namespace

void RasterPainter::paintImagery(QImage &tile, const TileFrame &frame, const GeoRaster &imagery) {
  if (imagery.isNull())
    return;
  const int level = imagery.levelFor(frame.worldPixels / 360.0);
  std::array<double, kSize> columns, rows;
  for (int i = 0; i < kSize; ++i) {
    columns[i] = imagery.columnOf(level, frame.longitudeOfColumn(i));
    rows[i] = imagery.rowOf(level, frame.latitudeOfRow(i));
  }
  for (int y = 0; y < kSize; ++y) {
    auto *line = reinterpret_cast<QRgb *>(tile.scanLine(y));
    for (int x = 0; x < kSize; ++x)
      line[x] = imagery.sampleColour(level, columns[x], rows[y]);
  }
}

void RasterPainter::paintRelief(QImage &tile, const TileFrame &frame, WorldData &data,
                                const QImage &landMask) {
  const GeoRaster &relief = data.relief();
  if (relief.isNull())
    return;
  const int level = relief.levelFor(frame.worldPixels / 360.0);
  // Heights with a one-pixel border for the slopes at the tile's edges.
  constexpr int kSpan = kSize + 2;
  std::array<double, kSpan> columns, rows;
  for (int i = 0; i < kSpan; ++i) {
    columns[i] = relief.columnOf(level, frame.longitudeOfColumn(i - 1));
    rows[i] = relief.rowOf(level, frame.latitudeOfRow(i - 1));
  }
  std::vector<float> heights(kSpan * kSpan);
  for (int y = 0; y < kSpan; ++y)
    for (int x = 0; x < kSpan; ++x)
      heights[y * kSpan + x] = data.reliefHeight(relief.sampleGrey(level, columns[x], rows[y]));

  const double z = exaggeration(frame.key.zoom);
  // Light from the north-west, 45 degrees above the horizon.
  const double lx = -0.5, ly = -0.5, lz = M_SQRT1_2;
  for (int y = 0; y < kSize; ++y) {
    const double latitude = frame.latitudeOfRow(y);
    const double metresPerPixel =
        kEarthCircumference * std::cos(qDegreesToRadians(latitude)) / frame.worldPixels;
    const float *above = &heights[y * kSpan + 1], *row = above + kSpan, *below = row + kSpan;
    const uchar *mask = landMask.constScanLine(y);
    auto *line = reinterpret_cast<QRgb *>(tile.scanLine(y));
    for (int x = 0; x < kSize; ++x) {
      const float h = row[x];
      const double dx = z * (row[x + 1] - row[x - 1]) / (2 * metresPerPixel);
      const double dy = z * (below[x] - above[x]) / (2 * metresPerPixel);
      const double lit = (-dx * lx - dy * ly + lz) / std::sqrt(dx * dx + dy * dy + 1);
      const float light = float(std::clamp(lit / lz, 0.45, 1.3));
      const QRgb land = shade(tint(kLandTint, std::max(h, 0.0f)), light);
      const QRgb sea = tint(kSeaTint, std::min(h, 0.0f));
      line[x] = mix(sea, land, mask[x]);
    }
  }
}

} // namespace mapservice
