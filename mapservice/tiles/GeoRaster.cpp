/*
 * Loads a world image as a chain of halved copies and samples a chosen copy on a grid. A caller
 * picks a copy with levelFor, converts its longitudes and latitudes with columnOf and rowOf for
 * that same copy, and passes the results to one of the resample methods. Both of these share one
 * template and differ in how a pixel is read and a result stored. Positions computed for one level
 * are wrong for another, since they are in that copy's pixels.
 */
#include "mapservice/tiles/GeoRaster.h"

#include <algorithm>
#include <vector>

namespace mapservice {

namespace {

// Separable cubic resampling of `image` at a grid of source positions. `load(line, x, out)`
// reads the Channels values of pixel x of a scan line; `store(x, y, in)` writes a result.
// Each source row the grid needs is filtered horizontally once, then rows are combined.
template <int Channels, typename Load, typename Store>
void resample(const QImage &image, const QVector<double> &columns, const QVector<double> &rows,
              const CubicKernel &kernel, const Load &load, const Store &store) {
  const int width = image.width(), height = image.height();
  const int n = columns.size(), m = rows.size();
  // Without this an empty row list would leave firstRow above lastRow, and the buffer size below
  // would be meaningless.
  if (m == 0 || n == 0)
    return;
  // The horizontal taps are the same for every source row, so they are worked out once per output
  // column.
  std::vector<int> columnIndex(4 * n);
  std::vector<float> columnWeight(4 * n);
  for (int x = 0; x < n; ++x) {
    const CubicKernel::Taps t = kernel.taps(columns[x]);
    for (int k = 0; k < 4; ++k) {
      // The remainder of a negative index is negative in C++, hence the second step: in a copy
      // 1024 wide, -1 becomes 1023 and 1024 becomes 0.
      columnIndex[4 * x + k] = (((t.first + k) % width) + width) % width;
      columnWeight[4 * x + k] = t.weights[k];
    }
  }
  std::vector<CubicKernel::Taps> rowTaps(m);
  // Starts as an inverted range that the first row's taps replace. The range uses clamped indexes,
  // as the lookup further down does, so each tap finds its row in the buffer.
  int firstRow = height, lastRow = 0;
  for (int y = 0; y < m; ++y) {
    rowTaps[y] = kernel.taps(rows[y]);
    firstRow = std::min(firstRow, std::clamp(rowTaps[y].first, 0, height - 1));
    lastRow = std::max(lastRow, std::clamp(rowTaps[y].first + 3, 0, height - 1));
  }
  std::vector<float> filtered(size_t(lastRow - firstRow + 1) * n * Channels);
  for (int r = firstRow; r <= lastRow; ++r) {
    const uchar *line = image.constScanLine(r);
    float *out = &filtered[size_t(r - firstRow) * n * Channels];
    for (int x = 0; x < n; ++x, out += Channels) {
      float sum[Channels] = {};
      for (int k = 0; k < 4; ++k) {
        float value[Channels];
        load(line, columnIndex[4 * x + k], value);
        for (int c = 0; c < Channels; ++c)
          sum[c] += columnWeight[4 * x + k] * value[c];
      }
      std::copy(sum, sum + Channels, out);
    }
  }
  for (int y = 0; y < m; ++y) {
    const float *tap[4];
    // Taps beyond a pole repeat the edge row, so their weight still counts and the sum stays 1.
    for (int k = 0; k < 4; ++k)
      tap[k] = &filtered[size_t(std::clamp(rowTaps[y].first + k, 0, height - 1) - firstRow) * n * Channels];
    const std::array<float, 4> &w = rowTaps[y].weights;
    for (int x = 0; x < n; ++x) {
      float value[Channels];
      for (int c = 0; c < Channels; ++c) {
        const int i = x * Channels + c;
        value[c] = w[0] * tap[0][i] + w[1] * tap[1][i] + w[2] * tap[2][i] + w[3] * tap[3][i];
      }
      store(x, y, value);
    }
  }
}

} // namespace

// The old levels are dropped before the check, so a failed load leaves the raster null and not
// with its previous image.
bool GeoRaster::load(const QString &path) {
  QImage image(path);
  levels_.clear();
  if (image.isNull())
    return false;
  // The two sampling methods read scan lines as raw 32-bit pixels or as single bytes, so each copy
  // must have exactly one of these formats.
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

// Copies get narrower along the list, so the last match is the coarsest. With widths 2048, 1024,
// 512 and 256, 2 pixels per degree need 720 and select level 1. If no copy is wide enough, the
// full image is used.
int GeoRaster::levelFor(double pixelsPerDegree) const {
  int best = 0;
  for (int i = 1; i < levels_.size(); ++i)
    if (levels_[i].width() / 360.0 >= pixelsPerDegree)
      best = i;
  return best;
}

// Longitude 0 in a copy 1024 wide gives 512. Longitudes past 180 give columns past the width,
// which resampling wraps.
double GeoRaster::columnOf(int level, double longitude) const {
  return (longitude + 180.0) / 360.0 * levels_[level].width();
}

double GeoRaster::rowOf(int level, double latitude) const {
  return (90.0 - latitude) / 180.0 * levels_[level].height();
}

void GeoRaster::resampleColours(int level, const QVector<double> &columns,
                                const QVector<double> &rows, const CubicKernel &kernel,
                                QRgb *out, int stride) const {
  resample<3>(
      levels_[level], columns, rows, kernel,
      [](const uchar *line, int x, float *value) {
        const QRgb p = reinterpret_cast<const QRgb *>(line)[x];
        value[0] = qRed(p);
        value[1] = qGreen(p);
        value[2] = qBlue(p);
      },
      [out, stride](int x, int y, const float *value) {
        // A kernel with negative weights can overshoot beside sharp edges, so results may fall
        // outside 0 to 255 before the clamp.
        auto channel = [](float v) { return std::clamp(int(v + 0.5f), 0, 255); };
        out[y * stride + x] = qRgb(channel(value[0]), channel(value[1]), channel(value[2]));
      });
}

void GeoRaster::resampleValues(int level, const QVector<double> &columns,
                               const QVector<double> &rows, const CubicKernel &kernel,
                               const QVector<float> &values, float *out, int stride) const {
  // Grey levels are turned into values before filtering, so the result blends the values
  // themselves and stays right when the table is not linear. The byte read from the image is the
  // index, which is why the table needs 256 entries.
  const float *table = values.constData();
  resample<1>(
      levels_[level], columns, rows, kernel,
      [table](const uchar *line, int x, float *value) { value[0] = table[line[x]]; },
      [out, stride](int x, int y, const float *value) { out[y * stride + x] = value[0]; });
}

} // namespace mapservice
