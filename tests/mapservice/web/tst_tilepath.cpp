// Tile addresses the page asks for and the tiles they name.
#include "mapservice/web/TilePath.h"

#include <QtTest>

using mapservice::MapStyle;

class TestTilePath : public QObject {
  Q_OBJECT

private slots:
  void pathsNameTiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("road") << "/tiles/roadmap/0/0/0.png" << true << int(MapStyle::Road) << 0 << 0 << 0;
    QTest::newRow("satellite") << "/tiles/satellite/3/7/5.png" << true << int(MapStyle::Satellite) << 3 << 7 << 5;
    QTest::newRow("terrain") << "/tiles/terrain/20/1048575/0.png" << true << int(MapStyle::Terrain) << 20
                             << 1048575 << 0;
    QTest::newRow("hybrid") << "/tiles/hybrid/1/1/1.png" << true << int(MapStyle::Hybrid) << 1 << 1 << 1;
    QTest::newRow("x outside") << "/tiles/roadmap/3/8/0.png" << false << 0 << 0 << 0 << 0;
    QTest::newRow("negative y") << "/tiles/roadmap/3/0/-1.png" << false << 0 << 0 << 0 << 0;
    QTest::newRow("zoom 21") << "/tiles/roadmap/21/0/0.png" << false << 0 << 0 << 0 << 0;
    QTest::newRow("unknown type") << "/tiles/moon/0/0/0.png" << false << 0 << 0 << 0 << 0;
    QTest::newRow("not png") << "/tiles/roadmap/0/0/0.jpg" << false << 0 << 0 << 0 << 0;
    QTest::newRow("signed") << "/tiles/roadmap/+1/0/0.png" << false << 0 << 0 << 0 << 0;
    QTest::newRow("too deep") << "/tiles/roadmap/1/0/0/0.png" << false << 0 << 0 << 0 << 0;
    QTest::newRow("not a number") << "/tiles/roadmap/1/a/0.png" << false << 0 << 0 << 0 << 0;
  }

  void pathsNameTiles() {
    QFETCH(QString, path);
    QFETCH(bool, valid);
    const std::optional<mapservice::TileKey> key = mapservice::tileKeyFromPath(path);
    QCOMPARE(key.has_value(), valid);
    if (valid) {
      QFETCH(int, style);
      QFETCH(int, zoom);
      QFETCH(int, x);
      QFETCH(int, y);
      QCOMPARE(int(key->style), style);
      QCOMPARE(key->zoom, zoom);
      QCOMPARE(key->x, x);
      QCOMPARE(key->y, y);
    }
  }
};

QTEST_MAIN(TestTilePath)
#include "tst_tilepath.moc"
