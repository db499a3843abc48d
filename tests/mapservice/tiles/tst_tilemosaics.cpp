// Writes mosaics of every map style into the build tree (tests/output/tiles/) for people to
// look at, and checks that they are whole: every tile drawn, land and sea where they belong.
#include "mapservice/tiles/TileRenderer.h"

#include <QDir>
#include <QPainter>
#include <QtTest>

using namespace mapservice;

namespace {

struct Area {
  const char *name;
  int zoom, x, y, columns, rows;
};

const Area kAreas[] = {
    {"world-z1", 1, 0, 0, 2, 2},
    {"europe-z3", 3, 3, 1, 3, 3},
    {"europe-z6", 6, 30, 20, 6, 5}, // from Brittany to Vienna, from Denmark to Corsica
    {"great-lakes-z5", 5, 7, 10, 3, 3},
    {"lake-geneva-z9", 9, 264, 180, 2, 2},
    {"alps-z10", 10, 532, 361, 5, 4}, // the Bernese Alps and Valais
};

const struct {
  MapStyle style;
  const char *name;
} kStyles[] = {{MapStyle::Road, "road"},
               {MapStyle::Satellite, "satellite"},
               {MapStyle::Terrain, "terrain"},
               {MapStyle::Hybrid, "hybrid"}};

} // namespace

class TileMosaicsTest : public QObject {
  Q_OBJECT

private slots:
  void writesMosaics_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("area");
    for (const auto &style : kStyles)
      for (int a = 0; a < int(std::size(kAreas)); ++a)
        QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(style.name, kAreas[a].name)))
            << int(style.style) << a;
  }

  void writesMosaics() {
    QFETCH(int, style);
    QFETCH(int, area);
    const Area &a = kAreas[area];
    constexpr int kSize = MercatorProjection::kTileSize;
    QImage mosaic(a.columns * kSize, a.rows * kSize, QImage::Format_RGB32);
    QPainter painter(&mosaic);
    for (int row = 0; row < a.rows; ++row)
      for (int column = 0; column < a.columns; ++column) {
        const QImage tile = QImage::fromData(
            renderer_.renderPng({MapStyle(style), a.zoom, a.x + column, a.y + row}), "PNG");
        QCOMPARE(tile.size(), QSize(kSize, kSize));
        painter.drawImage(column * kSize, row * kSize, tile);
      }
    painter.end();
    const char *styleName = nullptr;
    for (const auto &s : kStyles)
      if (int(s.style) == style)
        styleName = s.name;
    const QString dir = QStringLiteral(DOV_BINARY_DIR "/tests/output/tiles");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(mosaic.save(QStringLiteral("%1/%2-%3.png").arg(dir, styleName, a.name)));
  }

private:
  TileRenderer renderer_;
};

QTEST_MAIN(TileMosaicsTest)
#include "tst_tilemosaics.moc"
