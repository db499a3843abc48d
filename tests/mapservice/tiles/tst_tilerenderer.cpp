// What the drawn tiles show: sea and land where they are, neighbours that continue each other,
// names near their places, keys outside the world refused.
#include "mapservice/tiles/MercatorProjection.h"
#include "mapservice/tiles/TileRenderer.h"
#include "tests/mapservice/tiles/TilePixel.h"

#include <QtTest>

#include <cmath>

using namespace mapservice;

namespace {

// Blue must exceed red by more than 25 and may fall short of green by at most 9. (100, 150, 145)
// passes, while (100, 150, 140) does not.
bool isBlueish(QRgb c) { return qBlue(c) > qRed(c) + 25 && qBlue(c) > qGreen(c) - 10; }

// Sums the differences of the three channels in each row and averages over the rows, so the result
// runs from 0 to 765. Both images need at least as many rows as the first.
double meanColumnDifference(const QImage &a, int columnA, const QImage &b, int columnB) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb p = a.pixel(columnA, y), q = b.pixel(columnB, y);
    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
  }
  return sum / a.height();
}

} // namespace

class TileRendererTest : public QObject {
  Q_OBJECT

private slots:
  void projectionRoundTrip_data() {
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::newRow("Paris") << 2.3522 << 48.8566;
    QTest::newRow("Sydney") << 151.2093 << -33.8688;
    // A point this close to the edge must come back as -179.999 and not as its equal on the other
    // side, 180.001.
    QTest::newRow("near antimeridian") << -179.999 << 64.5;
    QTest::newRow("square world's edge") << 0.0 << MercatorProjection::kMaxLatitude;
  }
  void projectionRoundTrip() {
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    const QPointF back = MercatorProjection::toLonLat(MercatorProjection::toWorld(longitude, latitude));
    QVERIFY(std::abs(back.x() - longitude) < 1e-9);
    QVERIFY(std::abs(back.y() - latitude) < 1e-9);
  }

  void projectionClampsPolesAndKnowsTheWorldSize() {
    // y grows southwards, from 0 at the north edge to 1 at the south edge. Latitudes beyond
    // kMaxLatitude are held at those edges, since the projection runs to infinity at the poles.
    QCOMPARE(MercatorProjection::toWorld(0, 90).y(), 0.0);
    QCOMPARE(MercatorProjection::toWorld(0, -89).y(), 1.0);
    QCOMPARE(MercatorProjection::toWorld(0, 0), QPointF(0.5, 0.5));
    QCOMPARE(MercatorProjection::worldPixels(3), 2048.0);
    QCOMPARE(MercatorProjection::worldPixels(20), 256.0 * (1 << 20));
  }

  void keysOutsideTheWorldGiveNoTile_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("y");
    QTest::newRow("negative zoom") << -1 << 0;
    // 21 is the first zoom refused; deepZoomMagnifies relies on 20 still being drawn.
    QTest::newRow("zoom 21") << 21 << 0;
    // Rows run from 0 to 7 at zoom 3, so -1 and 8 are the nearest ones outside.
    QTest::newRow("y above the north edge") << 3 << -1;
    QTest::newRow("y below the south edge") << 3 << 8;
  }
  void keysOutsideTheWorldGiveNoTile() {
    QFETCH(int, zoom);
    QFETCH(int, y);
    QVERIFY(renderer_.render({MapStyle::Road, zoom, 0, y}).isNull());
    QVERIFY(renderer_.renderPng({MapStyle::Road, zoom, 0, y}).isEmpty());
  }

  void xWrapsAroundTheWorld() {
    const QImage east = renderer_.render({MapStyle::Road, 2, 3, 1});
    // The world is 4 tiles wide at zoom 2, so -1 and 7 both mean column 3. The remainder operator
    // alone would leave -1 negative.
    QCOMPARE(renderer_.render({MapStyle::Road, 2, -1, 1}), east);
    QCOMPARE(renderer_.render({MapStyle::Road, 2, 7, 1}), east);
  }

  void seaAndLandWhereTheyBelong_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<bool>("sea");
    const struct {
      MapStyle style;
      const char *name;
    } styles[] = {{MapStyle::Road, "road"}, {MapStyle::Terrain, "terrain"},
                  {MapStyle::Satellite, "satellite"}, {MapStyle::Hybrid, "hybrid"}};
    for (const auto &s : styles) {
      QTest::addRow("%s: mid Atlantic", s.name) << int(s.style) << 6 << -35.0 << 35.0 << true;
      QTest::addRow("%s: central France", s.name) << int(s.style) << 6 << 2.6 << 46.6 << false;
      QTest::addRow("%s: Sahara at zoom 3", s.name) << int(s.style) << 3 << 15.0 << 24.0 << false;
      QTest::addRow("%s: Pacific at zoom 1", s.name) << int(s.style) << 1 << -140.0 << 0.0 << true;
    }
  }
  void seaAndLandWhereTheyBelong() {
    QFETCH(int, style);
    QFETCH(int, zoom);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(bool, sea);
    const TilePixel at = locate(MapStyle(style), zoom, longitude, latitude);
    const QImage tile = renderer_.render(at.key);
    QCOMPARE(tile.size(), QSize(256, 256));
    const QRgb c = tile.pixel(at.pixel);
    // Comparing with the expected flag tests both ways: sea has to look blue and land must not.
    QVERIFY2(isBlueish(c) == sea, qPrintable(QColor(c).name()));
  }

  void neighboursContinueEachOther_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    // The Alps and the Rhine: borders, coasts, relief and names across the seam.
    QTest::newRow("road") << int(MapStyle::Road) << 6 << 33 << 22;
    QTest::newRow("terrain") << int(MapStyle::Terrain) << 6 << 33 << 22;
    QTest::newRow("satellite") << int(MapStyle::Satellite) << 6 << 33 << 22;
    QTest::newRow("hybrid") << int(MapStyle::Hybrid) << 3 << 3 << 2;
  }
  void neighboursContinueEachOther() {
    QFETCH(int, style);
    QFETCH(int, zoom);
    QFETCH(int, x);
    QFETCH(int, y);
    const QImage left = renderer_.render({MapStyle(style), zoom, x, y});
    const QImage right = renderer_.render({MapStyle(style), zoom, x + 1, y});
    const QImage below = renderer_.render({MapStyle(style), zoom, x, y + 1});
    // Across a seam pixels change no more than between two columns inside a tile.
    const double inside = meanColumnDifference(left, 254, left, 255);
    const double seam = meanColumnDifference(left, 255, right, 0);
    // With 5 inside the tile the seam may reach 16. The constant keeps an almost flat edge from
    // failing on tiny differences.
    QVERIFY2(seam <= 2 * inside + 6, qPrintable(QStringLiteral("seam %1, inside %2").arg(seam).arg(inside)));
    // A quarter turn clockwise makes rows into columns, so the same helper can compare them: the
    // bottom row becomes column 0 and the top row column 255.
    const QImage leftT = left.transformed(QTransform().rotate(90));
    const QImage belowT = below.transformed(QTransform().rotate(90));
    const double insideRows = meanColumnDifference(leftT, 1, leftT, 0);
    // Column 0 of the upper tile is its bottom row, and column 255 of the lower one is its top
    // row, so these two meet at the seam.
    const double seamRows = meanColumnDifference(leftT, 0, belowT, 255);
    QVERIFY2(seamRows <= 2 * insideRows + 6,
             qPrintable(QStringLiteral("seam %1, inside %2").arg(seamRows).arg(insideRows)));
  }

  void namesPlacesByImportanceOfTheZoom() {
    auto names = [this](int zoom) {
      QStringList found;
      const LabelLayout &layout = renderer_.labelLayout(zoom);
      // The rectangle is in world units, where the unit square is the whole map, so this gathers
      // every name shown at the zoom.
      for (const LabelLayout::Label *label : layout.labelsIn(QRectF(0, 0, 1, 1), zoom))
        found.append(label->text);
      return found;
    };
    const QStringList z3 = names(3), z6 = names(6);
    QVERIFY(z3.contains("Paris"));
    QVERIFY(z3.contains("FRANCE"));
    QVERIFY(!z3.contains("Lyon"));
    QVERIFY(z6.contains("Lyon"));
    // Names must multiply with the zoom, more than fourfold from 3 to 6, and none at all appear at
    // zoom 0.
    QVERIFY(z6.size() > 4 * z3.size());
    QVERIFY(names(0).isEmpty());
  }

  void labelsDoNotOverlap() {
    // The layout belongs to zoom 6 but is queried with the bounds of a zoom 3 tile, which covers 8
    // x 8 = 64 tiles of zoom 6. Overlaps across tile seams are thus caught too.
    const LabelLayout &layout = renderer_.labelLayout(6);
    const QVector<const LabelLayout::Label *> labels =
        layout.labelsIn(MercatorProjection::tileBounds({MapStyle::Road, 3, 4, 2}), 6);
    // Makes sure that the loop below has enough pairs to check; with few or no labels it would
    // pass without proving anything.
    QVERIFY(labels.size() > 50);
    // The world is 256 * 2^6 = 16384 pixels wide at this zoom.
    const double w = MercatorProjection::worldPixels(6);
    for (int i = 0; i < labels.size(); ++i)
      for (int j = i + 1; j < labels.size(); ++j) {
        // The box is in pixels relative to the label's own point, while the point is in world
        // units, so scaling by w and shifting puts all boxes into one pixel plane.
        const QRectF a = labels[i]->box.translated(labels[i]->world * w);
        const QRectF b = labels[j]->box.translated(labels[j]->world * w);
        QVERIFY2(!a.intersects(b), qPrintable(labels[i]->text + " / " + labels[j]->text));
      }
  }

  void deepZoomMagnifies() {
    // Beyond the data's detail the map is only enlarged: central Paris is still land.
    const TilePixel at = locate(MapStyle::Road, 20, 2.3376, 48.8606);
    const QImage tile = renderer_.render(at.key);
    QVERIFY(!isBlueish(tile.pixel(at.pixel)));
  }

  void missingDataStillGivesTiles() {
    TileRenderer empty(QDir::tempPath() + "/no-such-map-data");
    // The message must be announced before the call that logs it, and the test fails if it never
    // comes. The warning is thus expected from render, not from the constructor.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("missing or unreadable"));
    const QImage tile = empty.render({MapStyle::Road, 2, 1, 1});
    QCOMPARE(tile.size(), QSize(256, 256));
  }

private:
  // Shared by all tests except missingDataStillGivesTiles, which needs a renderer pointed at a
  // folder without data.
  TileRenderer renderer_;
};

QTEST_MAIN(TileRendererTest)
#include "tst_tilerenderer.moc"
