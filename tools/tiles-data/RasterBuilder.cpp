/*
 * Prepares raster sources for the map: it joins relief tiles into one grey image, derives a table
 * from grey level to height, and fills a missing patch in satellite imagery. The table comes from
 * comparing grey tiles with tiles of the same area that encode metres. The three operations are
 * independent; on failure they return an empty image or table and set the error text.
 */
#include "RasterBuilder.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <map>

namespace {

// The row appears twice, as folder and as file prefix: level 3, row 2, column 5 with "jpg" gives
// "3/000002/000002_000005.jpg" under the directory.
QString tilePath(const QString &dir, int level, int row, int column, const char *suffix) {
  return QStringLiteral("%1/%2/%3/%3_%4.%5")
      .arg(dir)
      .arg(level)
      .arg(row, 6, 10, QChar('0'))
      .arg(column, 6, 10, QChar('0'))
      .arg(QLatin1String(suffix));
}

bool loadTile(const QString &path, QImage *image, QString *error) {
  if (image->load(path))
    return true;
  *error = QStringLiteral("cannot read %1").arg(path);
  return false;
}

} // namespace

QImage RasterBuilder::joinReliefTiles(const QString &srtmDir, int level, QString *error) {
  // The world is twice as wide as high, so level 2 has 4 rows and 8 columns.
  const int rows = 1 << level, columns = 2 << level;
  QImage first;
  if (!loadTile(tilePath(srtmDir, level, 0, 0, "jpg"), &first, error))
    return {};
  // The first tile sets the grid step for the whole image; the others are drawn unscaled and so
  // must be squares of the same size.
  const int size = first.width();
  QImage joined(columns * size, rows * size, QImage::Format_Grayscale8);
  QPainter painter(&joined);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      QImage tile;
      if (!loadTile(tilePath(srtmDir, level, row, column, "jpg"), &tile, error))
        return {};
      painter.drawImage(column * size, row * size, tile.convertToFormat(QImage::Format_Grayscale8));
    }
  return joined;
}

QVector<double> RasterBuilder::calibrateGreyLevels(const QString &srtmDir, const QString &srtm2Dir,
                                                   QString *error) {
  // The map's ascending order matters: the running maximum below relies on meeting grey levels
  // from dark to light.
  std::map<int, std::vector<int>> metresByGrey;
  for (int column = 0; column < 2; ++column) {
    QImage grey, metres;
    if (!loadTile(tilePath(srtmDir, 0, 0, column, "jpg"), &grey, error) ||
        !loadTile(tilePath(srtm2Dir, 0, 0, column, "png"), &metres, error))
      return {};
    metres = metres.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y)
      for (int x = 0; x < grey.width(); ++x) {
        const QRgb m = metres.pixel(x, y);
        // Green is the high byte and blue the low one: green 3 and blue 232 give 3 * 256 + 232 =
        // 1000 m.
        const int height = qGreen(m) * 256 + qBlue(m); // red is always 0 below 65536 m
        if (height > 0 && height < 9000)
          metresByGrey[qGray(grey.pixel(x, y))].push_back(height);
      }
  }
  // Medians of well-sampled grey values, made non-decreasing.
  constexpr int kMinSamples = 40;
  // -1 marks a level without a reliable sample. Measured heights are positive, so the gap filling
  // can tell the two apart by sign.
  QVector<double> table(256, -1);
  int seaGrey = -1, lastGrey = -1;
  double running = 0;
  for (auto &[grey, samples] : metresByGrey) {
    if (int(samples.size()) < kMinSamples)
      continue;
    // Places just the middle element, which is all the median needs, without sorting the samples
    // fully.
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    const double median = samples[samples.size() / 2];
    if (seaGrey < 0) {
      if (median > 30) // below this the samples are coastal mixtures
        seaGrey = grey;
      else
        continue;
    }
    // A median lower than that of a darker level is raised to it, so heights never fall as grey
    // rises.
    running = std::max(running, median);
    table[grey] = running;
    lastGrey = grey;
  }
  if (seaGrey < 0) {
    *error = QStringLiteral("no usable relief samples");
    return {};
  }
  // Fill the gaps linearly; above the last sample keep the slope of the last twenty levels.
  const int slopeFrom = std::max(seaGrey, lastGrey - 20);
  const double slope = (table[lastGrey] - table[slopeFrom]) / std::max(1, lastGrey - slopeFrom);
  for (int g = lastGrey + 1; g < 256; ++g)
    table[g] = table[lastGrey] + slope * (g - lastGrey);
  // Joins neighbouring sampled levels by straight lines: with 200 m at grey 100 and 400 m at grey
  // 104, grey 101 gets 250 m.
  int previous = seaGrey;
  for (int g = seaGrey + 1; g <= lastGrey; ++g)
    if (table[g] >= 0) {
      for (int k = previous + 1; k < g; ++k)
        table[k] = table[previous] + (table[g] - table[previous]) * (k - previous) / (g - previous);
      previous = g;
    }
  // Between sea level and the first reliable level heights rise from 0.
  const int coastGrey = seaGrey - 6;
  // With 60 m at sea grey 50, grey 44 gets 0 and grey 47 gets 30 m.
  for (int g = coastGrey; g < seaGrey; ++g)
    table[g] = table[seaGrey] * (g - coastGrey) / (seaGrey - coastGrey);
  constexpr double kNominalOceanDepth = -8000;
  // Falls from just below 0 to the full nominal depth at grey 0: with the coast at grey 44, grey
  // 22 gets -4000 m.
  for (int g = 0; g < coastGrey; ++g)
    table[g] = kNominalOceanDepth * (coastGrey - g) / coastGrey;
  return table;
}

QImage RasterBuilder::patchedImagery(const QString &blueMarblePath, int *patchedPixels,
                                     QString *error) {
  QImage image;
  if (!loadTile(blueMarblePath, &image, error))
    return {};
  // The pixel rows are accessed as QRgb below, which needs this 32-bit layout.
  image = image.convertToFormat(QImage::Format_RGB32);
  // The missing patch is a flat, almost black navy south of 60° S (further north such dark navy
  // is real deep ocean). It takes the ocean colour just north of it, smoothed along each row so
  // that no streaks run down from the patch's edge.
  constexpr int kMaxRedGreen = 6, kMaxBlue = 36, kSmoothing = 30;
  // The image spans 180 degrees of latitude from the north pole, so 60° S lies 150/180 of the way
  // down: row 4500 of 5400.
  const int firstRow = image.height() * 150 / 180;
  *patchedPixels = 0;
  QVector<bool> missing(image.width());
  QVector<QRgb> extended(image.width());
  // Rows must go from top to bottom: the row above has already been patched, which is how the
  // ocean colour travels down through a patch many rows deep.
  for (int y = firstRow; y < image.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    const auto *above = reinterpret_cast<const QRgb *>(image.constScanLine(y - 1));
    for (int x = 0; x < image.width(); ++x) {
      missing[x] = qRed(line[x]) < kMaxRedGreen && qGreen(line[x]) < kMaxRedGreen &&
                   qBlue(line[x]) < kMaxBlue;
      // The averages read from this copy, so pixels already filled in the current row do not
      // influence their neighbours.
      extended[x] = missing[x] ? above[x] : line[x];
    }
    for (int x = 0; x < image.width(); ++x) {
      if (!missing[x])
        continue;
      int r = 0, g = 0, b = 0, n = 0;
      // The window is cut at the image's edges and n counts what is left: 61 pixels well inside
      // the row, 31 at its first column, and never 0, as the pixel itself is included.
      for (int k = std::max(0, x - kSmoothing); k <= std::min(image.width() - 1, x + kSmoothing); ++k, ++n) {
        r += qRed(extended[k]);
        g += qGreen(extended[k]);
        b += qBlue(extended[k]);
      }
      line[x] = qRgb(r / n, g / n, b / n);
      ++*patchedPixels;
    }
  }
  return image;
}
