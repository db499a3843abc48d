/*
 * Colours a tile from the world rasters. Both painters choose a copy of the raster by the tile's
 * pixels per degree, work out a source column for each tile column and a source row for each tile
 * row, and have GeoRaster resample along them. Imagery goes straight into the tile's pixels;
 * relief becomes a grid of heights first, which is then tinted, shaded and split into land and sea
 * by the mask. A null raster leaves the tile as it was, so callers fill it beforehand.
 */
#include "mapservice/tiles/RasterPainter.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

// Blends linearly between the two stops around h and holds the end colours beyond them; the stops
// must ascend. On land, h = 275 lies halfway from 150 to 400, so red is 189 + (222 - 189) * 0.5 =
// 205.5, cut to 205.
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

// A tint looked up in steps of a few metres instead of searched for every pixel.
template <std::size_t N> class TintTable {
public:
  TintTable(const std::array<Stop, N> &stops, float step)
      : low_(stops.front().height), step_(step) {
    // Runs up to one step beyond the last stop, so that the final colour is in the table even if
    // the range is not a multiple of the step.
    for (float h = low_; h <= stops.back().height + step; h += step)
      colours_.push_back(tint(stops, h));
  }
  QRgb operator()(float h) const {
    // Rounds to the nearest entry: from 0 in steps of 4, h = 275 gives int(68.75 + 0.5) = 69, the
    // colour for 276. Heights outside the table are clamped to its ends.
    const int i = int((h - low_) / step_ + 0.5f);
    return colours_[std::clamp(i, 0, int(colours_.size()) - 1)];
  }

private:
  float low_, step_;
  std::vector<QRgb> colours_;
};

// Factors above 1 brighten, so each channel is capped at 255 before it is packed.
QRgb shade(QRgb c, float factor) {
  auto channel = [factor](int v) { return std::min(int(v * factor + 0.5f), 255); };
  return qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
}

// The weight is a mask value from 0 to 255: 51 gives one fifth land and four fifths sea.
QRgb mix(QRgb sea, QRgb land, int landWeight) {
  auto channel = [landWeight](int s, int l) { return (s * (255 - landWeight) + l * landWeight) / 255; };
  return qRgb(channel(qRed(sea), qRed(land)), channel(qGreen(sea), qGreen(land)),
              channel(qBlue(sea), qBlue(land)));
}

// Slopes shrink with the scale; exaggerate them so that small maps still show their mountains.
double exaggeration(int zoom) { return std::clamp(2.0 * std::pow(2.0, (10 - zoom) * 0.5), 1.5, 40.0); }

// Source positions of the tile's pixel centres (and `border` pixels around) in a copy.
void sourceGrid(const GeoRaster &raster, int level, const TileFrame &frame, int border,
                QVector<double> &columns, QVector<double> &rows) {
  const int span = kSize + 2 * border;
  columns.resize(span);
  rows.resize(span);
  for (int i = 0; i < span; ++i) {
    // Index i stands for tile pixel i - border, so with a border of 1 the first entry lies just
    // outside the tile.
    columns[i] = raster.columnOf(level, frame.longitudeOfColumn(i - border));
    rows[i] = raster.rowOf(level, frame.latitudeOfRow(i - border));
  }
}

} // namespace

void RasterPainter::paintImagery(QImage &tile, const TileFrame &frame, const GeoRaster &imagery) {
  if (imagery.isNull())
    return;
  const int level = imagery.levelFor(frame.worldPixels / 360.0);
  QVector<double> columns, rows;
  sourceGrid(imagery, level, frame, 0, columns, rows);
  // The stride is counted in pixels, hence the division by the 4 bytes of a QRgb; the tile must
  // have 32-bit pixels.
  imagery.resampleColours(level, columns, rows, CubicKernel::mitchell(),
                          reinterpret_cast<QRgb *>(tile.bits()), tile.bytesPerLine() / 4);
}

void RasterPainter::paintRelief(QImage &tile, const TileFrame &frame, WorldData &data,
                                const QImage &landMask) {
  const GeoRaster &relief = data.relief();
  if (relief.isNull())
    return;
  const int level = relief.levelFor(frame.worldPixels / 360.0);
  // Heights with a one-pixel border for the slopes at the tile's edges.
  constexpr int kSpan = kSize + 2;
  QVector<double> columns, rows;
  sourceGrid(relief, level, frame, 1, columns, rows);
  std::vector<float> heights(kSpan * kSpan);
  relief.resampleValues(level, columns, rows, CubicKernel::bSpline(), data.reliefLevels(),
                        heights.data(), kSpan);

  // Both tables are built on the first call, while other threads arriving here wait for the
  // initialisation; afterwards they are only read.
  static const TintTable<kLandTint.size()> landTint(kLandTint, 4);
  static const TintTable<kSeaTint.size()> seaTint(kSeaTint, 16);
  const float z = float(exaggeration(frame.key.zoom));
  // Light from the north-west, 45 degrees above the horizon.
  const float lx = -0.5f, ly = -0.5f, lz = float(M_SQRT1_2);
  for (int y = 0; y < kSize; ++y) {
    const double latitude = frame.latitudeOfRow(y);
    // The height differences below span two pixels, hence the 2. Metres per pixel shrink with the
    // cosine of the latitude: at 60 degrees a pixel covers half the ground it does at the equator,
    // so the same difference in height makes twice the slope.
    const float slopeScale = float(
        z / (2 * kEarthCircumference * std::cos(qDegreesToRadians(latitude)) / frame.worldPixels));
    // Skips the left border column, so x counts as in the tile, and x - 1, x + 1 and the rows
    // above and below stay within the grid at the tile's edges.
    const float *above = &heights[y * kSpan + 1], *row = above + kSpan, *below = row + kSpan;
    const uchar *mask = landMask.constScanLine(y);
    auto *line = reinterpret_cast<QRgb *>(tile.scanLine(y));
    for (int x = 0; x < kSize; ++x) {
      const float h = row[x];
      const float dx = slopeScale * (row[x + 1] - row[x - 1]);
      const float dy = slopeScale * (below[x] - above[x]);
      // Dot product of the light with the unit surface normal, which points along (-dx, -dy, 1).
      // Ground rising to the east or south faces the light and comes out brighter.
      const float lit = (-dx * lx - dy * ly + lz) / std::sqrt(dx * dx + dy * dy + 1);
      // Level ground gives lit = lz, thus exactly 1, and keeps its plain tint. The limits stop
      // steep slopes from turning black or glaring.
      const float light = std::clamp(lit / lz, 0.45f, 1.3f);
      if (mask[x] == 0) {
        // The mask decides, not the height: a sea pixel with a height above 0 gets the shallowest
        // sea tint.
        line[x] = seaTint(std::min(h, 0.0f));
      } else {
        // Likewise, land below sea level gets the lowest land tint.
        const QRgb land = shade(landTint(std::max(h, 0.0f)), light);
        // Only pixels partly covered by land, along the coast, need both tints.
        line[x] = mask[x] == 255 ? land : mix(seaTint(std::min(h, 0.0f)), land, mask[x]);
      }
    }
  }
}

} // namespace mapservice
