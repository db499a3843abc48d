// What the richer map data shows and how the rasters are enlarged: lakes filled where they are,
// state and province borders drawn, relief and imagery beyond their detail free of the source's
// pixel grid and JPEG blocks; the attribution names where that detail ends; the PNG writer
// loses nothing; reducing rings to the runs near a tile fills exactly as clipping whole rings.
#include "mapservice/tiles/MapPalette.h"
#include "mapservice/tiles/MercatorProjection.h"
#include "mapservice/tiles/PngEncoder.h"
#include "mapservice/tiles/RasterPainter.h"
#include "mapservice/tiles/RectClipper.h"
#include "mapservice/tiles/TileAttribution.h"
#include "mapservice/tiles/TileRenderer.h"
#include "mapservice/tiles/VectorPainter.h"

#include "tests/mapservice/tiles/TilePixel.h"

#include <QPainterPath>
#include <QtTest>

#include <cmath>

using namespace mapservice;

namespace {

// The largest difference in any one channel, from 0 to 255, with alpha ignored. (10, 20, 30)
// against (12, 15, 30) gives 5.
int colourDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

QString describe(QRgb c) { return QColor(c).name(); }

// Mean |second difference| of grey along rows, at columns whose neighbourhood holds a source
// grid line (`onGrid`) and at columns well away from every grid line (`offGrid`). Grid lines
// lie at source positions that are multiples of `period` (plus `phase`).
struct Curvature {
  double onGrid = 0, offGrid = 0;
};

// The second difference is zero on an even ramp and grows at a kink: greys 10, 20, 30 give 0, but
// 10, 20, 40 give 10. An enlargement that shows its source grid therefore bends more at the grid
// lines than between them. sourceColumns needs one entry per tile column, holding the source
// position under it.
Curvature curvatureAtGrid(const QImage &tile, const QVector<double> &sourceColumns, double period,
                          double phase) {
  double on = 0, off = 0;
  int onCount = 0, offCount = 0;
  for (int x = 2; x < tile.width() - 2; ++x) {
    // The number of the grid cell a tile column falls in. With period 8 and phase 0, source
    // position 15.9 is in cell 1 and 16.1 in cell 2.
    auto cell = [&](int column) { return std::floor((sourceColumns[column] - phase) / period); };
    // The neighbours lie in different cells, so the three pixels of the second difference straddle
    // a grid line.
    const bool crossing = cell(x - 1) != cell(x + 1);
    // Both the wider neighbourhood must stay in one cell and the column must lie in the cell's
    // middle half: for period 8, a remainder between 2 and 6.
    const bool farFromGrid = cell(x - 2) == cell(x + 2) &&
                             std::abs(std::fmod(sourceColumns[x] - phase, period) - period / 2) < period / 4;
    // Columns that are neither are left out, so that the two means stay clearly apart.
    if (!crossing && !farFromGrid)
      continue;
    for (int y = 0; y < tile.height(); ++y) {
      const double d2 = std::abs(qGray(tile.pixel(x - 1, y)) - 2 * qGray(tile.pixel(x, y)) +
                                 qGray(tile.pixel(x + 1, y)));
      if (crossing) {
        on += d2;
        ++onCount;
      } else {
        off += d2;
        ++offCount;
      }
    }
  }
  // A kind of column that never occurred gives 0 instead of a division by zero; the caller rejects
  // that for offGrid.
  return {onCount ? on / onCount : 0, offCount ? off / offCount : 0};
}

} // namespace

class TileFeaturesTest : public QObject {
  Q_OBJECT

private slots:
  void lakesAndLandWhereTheyAre_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QColor>("expected");
    const int road = int(MapStyle::Road), terrain = int(MapStyle::Terrain);
    QTest::newRow("Lake Superior, road map, zoom 5") << road << 5 << -87.5 << 47.6 << palette::kRoadSea;
    QTest::newRow("Lake Michigan, road map, zoom 5") << road << 5 << -87.0 << 44.5 << palette::kRoadSea;
    QTest::newRow("Michigan's Lower Peninsula, zoom 5") << road << 5 << -84.6 << 43.6 << palette::kRoadLand;
    QTest::newRow("Lake Superior, terrain, zoom 5") << terrain << 5 << -87.5 << 47.6 << palette::kTerrainLake;
    // The same lake is tried at several zooms because the outlines come in details chosen by zoom,
    // and each must hold it.
    QTest::newRow("Lake Superior, road map, zoom 2") << road << 2 << -87.5 << 47.6 << palette::kRoadSea;
    QTest::newRow("Lake Superior, road map, zoom 4") << road << 4 << -87.5 << 47.6 << palette::kRoadSea;
    QTest::newRow("Lake Geneva, road map, zoom 9") << road << 9 << 6.55 << 46.42 << palette::kRoadSea;
    QTest::newRow("Lake Geneva, terrain, zoom 9") << terrain << 9 << 6.55 << 46.42 << palette::kTerrainLake;
    // A land point close to the lake shows that the water colour does not spill over the shore.
    QTest::newRow("north of Lausanne, zoom 9") << road << 9 << 6.63 << 46.60 << palette::kRoadLand;
    QTest::newRow("Lake Victoria, zoom 6") << road << 6 << 33.3 << -1.5 << palette::kRoadSea;
  }
  void lakesAndLandWhereTheyAre() {
    QFETCH(int, style);
    QFETCH(int, zoom);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(QColor, expected);
    const TilePixel at = locate(MapStyle(style), zoom, longitude, latitude);
    const QRgb found = renderer_.render(at.key).pixel(at.pixel);
    // The point is judged by its single pixel, which passes when no channel is more than 12 steps
    // from the palette colour.
    QVERIFY2(colourDistance(found, expected.rgb()) <= 12,
             qPrintable(describe(found) + " instead of " + expected.name()));
  }

  void hybridTintsLakes() {
    const TilePixel lake = locate(MapStyle::Hybrid, 5, -87.5, 47.6);
    const QRgb withLakes = renderer_.render(lake.key).pixel(lake.pixel);
    // The satellite tile with the same x and y is the picture without the tint. The lake must beat
    // it in blue by more than 20, so naturally blue imagery alone does not pass.
    const QRgb imagery = renderer_.render({MapStyle::Satellite, 5, lake.key.x, lake.key.y}).pixel(lake.pixel);
    QVERIFY2(qBlue(withLakes) > qRed(withLakes) + 20 && qBlue(withLakes) > qBlue(imagery) + 20,
             qPrintable(describe(withLakes) + " over " + describe(imagery)));
  }

  void regionBordersAreDrawn_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<bool>("alongLatitude"); // the border runs east-west
    QTest::newRow("Colorado and New Mexico, 37° N, zoom 5") << 5 << -105.5 << 37.0 << true;
    QTest::newRow("Utah and Arizona, 37° N, zoom 5") << 5 << -111.5 << 37.0 << true;
    QTest::newRow("Kansas and Oklahoma, 37° N, zoom 6") << 6 << -98.5 << 37.0 << true;
    QTest::newRow("Alberta and Saskatchewan, 110° W, zoom 5") << 5 << -110.0 << 55.0 << false;
    QTest::newRow("Utah and Arizona, zoom 4") << 4 << -111.5 << 37.0 << true;
  }
  void regionBordersAreDrawn() {
    QFETCH(int, zoom);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(bool, alongLatitude);
    // For longitude -105.5 at zoom 5, world x is 74.5 / 360 * 32 = 6.62, so the point is in tile 6
    // at pixel 159.
    const TilePixel at = locate(MapStyle::Road, zoom, longitude, latitude);
    const QImage tile = renderer_.render(at.key);
    // Across the border: land on both sides, a darker line within a pixel or two of it.
    auto pixelAcross = [&](int offset) {
      // Steps at right angles to the border: in y for one running east-west, in x for one running
      // north-south. The sample points must lie at least 8 pixels inside the tile for the offsets
      // used below.
      const QPoint p = alongLatitude ? at.pixel + QPoint(0, offset) : at.pixel + QPoint(offset, 0);
      return tile.pixel(p);
    };
    // Takes the darkest of five pixels, since rounding and antialiasing can move the line off the
    // exact pixel.
    int darkest = 255;
    for (int offset = -2; offset <= 2; ++offset)
      darkest = std::min(darkest, qGray(pixelAcross(offset)));
    // Plain land colour 8 pixels away on both sides proves that the dark pixel belongs to a thin
    // line and not to a darker area.
    for (int offset : {-8, 8})
      QVERIFY2(colourDistance(pixelAcross(offset), palette::kRoadLand.rgb()) <= 12,
               qPrintable(describe(pixelAcross(offset))));
    QVERIFY2(darkest < qGray(palette::kRoadLand.rgb()) - 15, qPrintable(QString::number(darkest)));
  }

  void enlargedRastersShowNoSourceGrid_data() {
    QTest::addColumn<bool>("relief");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("period"); // source pixels
    QTest::addColumn<double>("phase");
    // Facets at the source's pixel centres, and JPEG's 8 x 8 blocks.
    QTest::newRow("relief, Alps, zoom 10, pixel centres") << true << 10 << 1.0 << 0.5;
    // JPEG blocks start at multiples of 8, hence phase 0; pixel centres lie halfway between whole
    // positions, hence phase 0.5 in the other rows.
    QTest::newRow("relief, Alps, zoom 10, JPEG blocks") << true << 10 << 8.0 << 0.0;
    QTest::newRow("relief, Alps, zoom 8, pixel centres") << true << 8 << 1.0 << 0.5;
    QTest::newRow("imagery, Alps, zoom 9, JPEG blocks") << false << 9 << 8.0 << 0.0;
  }
  void enlargedRastersShowNoSourceGrid() {
    QFETCH(bool, relief);
    QFETCH(int, zoom);
    QFETCH(double, period);
    QFETCH(double, phase);
    WorldData &data = renderer_.data();
    const TilePixel at = locate(relief ? MapStyle::Terrain : MapStyle::Satellite, zoom, 7.9, 46.4);
    const TileFrame frame(at.key);
    // The raster painters are called directly instead of render, so no borders or names are drawn
    // on top to add curvature of their own.
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(Qt::black);
    if (relief) {
      // The mask is 255 throughout, so no coastline in it can add an edge that would be counted as
      // curvature.
      QImage allLand(256, 256, QImage::Format_Grayscale8);
      allLand.fill(255);
      RasterPainter::paintRelief(tile, frame, data, allLand);
    } else {
      RasterPainter::paintImagery(tile, frame, data.imagery());
    }
    const GeoRaster &raster = relief ? data.relief() : data.imagery();
    // The argument is pixels per degree, about 728 at zoom 10 (262144 / 360). The grid positions
    // below are measured on this level, so it has to be the one the painter read from.
    const int level = raster.levelFor(frame.worldPixels / 360.0);
    QVector<double> columns;
    for (int x = 0; x < 256; ++x)
      columns.append(raster.columnOf(level, frame.longitudeOfColumn(x)));
    const Curvature c = curvatureAtGrid(tile, columns, period, phase);
    // Zero would mean a flat picture or no column far from the grid, and the comparison below
    // would then prove nothing.
    QVERIFY(c.offGrid > 0);
    // Some excess at the grid is allowed: with 0.4 between the lines the limit is 0.65. The
    // constant keeps very smooth pictures from failing on rounding.
    QVERIFY2(c.onGrid < 1.5 * c.offGrid + 0.05,
             qPrintable(QStringLiteral("curvature %1 at the grid, %2 between").arg(c.onGrid).arg(c.offGrid)));
  }

  void attributionNamesWhereDetailEnds() {
    const QString text = tileAttribution();
    QVERIFY2(text.contains("imagery detail ends at zoom 3"), qPrintable(text));
    QVERIFY2(text.contains("relief detail ends at zoom 5"), qPrintable(text));
    QVERIFY(text.contains("Natural Earth"));
    QVERIFY(text.contains("Census"));
    // The result is the deepest zoom whose world, 256 * 2^zoom pixels wide, still fits into the
    // raster's width. So 511 stays at 0, 512 reaches 1, and a width of 0 gives -1 for no zoom at
    // all.
    QCOMPARE(rasterDetailZoom(0), -1);
    QCOMPARE(rasterDetailZoom(256), 0);
    QCOMPARE(rasterDetailZoom(511), 0);
    QCOMPARE(rasterDetailZoom(512), 1);
    // Without the rasters the line still names the sources, only without the limits.
    const QString bare = tileAttribution(QDir::tempPath() + "/no-such-map-data");
    QVERIFY(bare.contains("Blue Marble"));
    QVERIFY(!bare.contains("zoom"));
  }

  void pngWriterIsLossless_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("zoom");
    QTest::newRow("road map") << int(MapStyle::Road) << 6;
    QTest::newRow("satellite") << int(MapStyle::Satellite) << 4;
    QTest::newRow("terrain") << int(MapStyle::Terrain) << 10;
  }
  void pngWriterIsLossless() {
    QFETCH(int, style);
    QFETCH(int, zoom);
    const QImage tile = renderer_.render(locate(MapStyle(style), zoom, 7.9, 46.4).key);
    const QByteArray png = PngEncoder::encode(tile);
    // QImage comparison also looks at the format, and the decoder may choose another one, so the
    // decoded picture is converted to RGB32 first.
    QCOMPARE(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32), tile);
    // Draws the tile a second time, so equal bytes also require the drawing and the encoder to be
    // repeatable.
    QCOMPARE(renderer_.renderPng(locate(MapStyle(style), zoom, 7.9, 46.4).key), png);
  }

  void pngWriterTakesAnySize() {
    QImage odd(7, 3, QImage::Format_ARGB32);
    // Red reaches 222 and green 182, both within a byte. Blue would reach 6 * 2 * 53 = 636 and is
    // therefore reduced modulo 256.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x)
        odd.setPixel(x, y, qRgb(x * 37, y * 91, (x * y * 53) % 256));
    QCOMPARE(QImage::fromData(PngEncoder::encode(odd), "PNG").convertToFormat(QImage::Format_RGB32),
             odd.convertToFormat(QImage::Format_RGB32));
    // A null image yields an empty array and not a PNG without pixels.
    QVERIFY(PngEncoder::encode(QImage()).isEmpty());
  }

  void reducedRingsFillAsWholeRings_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::newRow("Brittany, zoom 3") << 3 << -3.0 << 48.0;
    QTest::newRow("Norwegian fjords, zoom 8") << 8 << 6.5 << 61.1;
    QTest::newRow("Aegean islands, zoom 7") << 7 << 25.3 << 37.1;
    // No coast is near this tile, so no ring needs to have an edge in it, yet it must come out
    // filled because the land surrounds it.
    QTest::newRow("inside Eurasia, zoom 14") << 14 << 60.0 << 55.0;
    QTest::newRow("Great Lakes, zoom 11") << 11 << -82.4 << 43.0;
  }
  void reducedRingsFillAsWholeRings() {
    QFETCH(int, zoom);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    const TileFrame frame(locate(MapStyle::Road, zoom, longitude, latitude).key);
    const WorldData::Detail detail = WorldData::detailForZoom(zoom);
    // Draws each layer twice, once through VectorPainter with its reduced rings and once by
    // clipping every ring in full, and compares the two pictures.
    for (const VectorLayer *layer : {&renderer_.data().land(detail), &renderer_.data().lakes(detail)}) {
      QImage reduced(256, 256, QImage::Format_RGB32), whole(256, 256, QImage::Format_RGB32);
      reduced.fill(Qt::white);
      whole.fill(Qt::white);
      {
        // The block ends the painter before the image's pixels are read.
        QPainter painter(&reduced);
        painter.setRenderHint(QPainter::Antialiasing);
        VectorPainter(painter, frame).fillRings(*layer, Qt::black);
      }
      {
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip rectangle reaches 4 pixels past the tile on each side, from -4 to 260, so edges
        // created by clipping stay outside the compared pixels.
        const RectClipper clipper(QRectF(-4, -4, 264, 264));
        QPainterPath path;
        // With odd-even filling, a ring inside another cuts a hole, such as an island in a lake.
        path.setFillRule(Qt::OddEvenFill);
        for (int i = 0; i < layer->lineCount(); ++i) {
          QVector<QPointF> pixels;
          const VectorLayer::Line &ring = layer->line(i);
          // The last stored point repeats the first and is skipped: a square stored as 5 points
          // gives 4.
          for (int k = 0; k + 1 < ring.size(); ++k) // stored closed
            pixels.append(frame.toPixels(ring[k]));
          const QVector<QPointF> clipped = clipper.clipRing(pixels);
          // Fewer than three points enclose no area, which is what remains of a ring that misses
          // the rectangle.
          if (clipped.size() >= 3)
            path.addPolygon(QPolygonF(clipped));
        }
        painter.fillPath(path, Qt::black);
      }
      // Counts pixels, not the size of their differences: up to 20 of the 65536 may be more than
      // 24 steps apart, which leaves room for antialiasing along the edges.
      int differing = 0;
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
          differing += colourDistance(reduced.pixel(x, y), whole.pixel(x, y)) > 24;
      QVERIFY2(differing <= 20, qPrintable(QString::number(differing)));
    }
  }

private:
  // One renderer serves all tests and rows of this class, so a test must not leave it or its data
  // changed.
  TileRenderer renderer_;
};

QTEST_MAIN(TileFeaturesTest)
#include "tst_tilefeatures.moc"
