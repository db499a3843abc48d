/*
 * Checks mercatorProjection, which maps a latitude and longitude into the rectangle given by its
 * south-west and north-east references. Each row supplies the references, a position and the
 * expected point, and one function compares the three coordinates.
 */
#include <QtTest>

#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

// Lets Coord values travel through the test table as QVariant.
Q_DECLARE_METATYPE(dov::Coord)

class TestMercatorProjection : public QObject {
  Q_OBJECT

private slots:
  void placesPointsOnASquareWorld_data() {
    QTest::addColumn<dov::Coord>("sw");
    QTest::addColumn<dov::Coord>("ne");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<dov::Coord>("expected");
    const dov::Coord origin(0, 0), world(256, 256);
    QTest::newRow("origin at the centre") << origin << world << 0.0 << 0.0 << dov::Coord(128, 128);
    QTest::newRow("antimeridian east") << origin << world << 0.0 << 180.0 << dov::Coord(256, 128);
    QTest::newRow("antimeridian west") << origin << world << 0.0 << -180.0 << dov::Coord(0, 128);
    // At the latitude where ln(tan(pi/4 + lat/2)) is pi the point reaches the top of the square.
    QTest::newRow("Mercator limit")
        << origin << world << 85.0511287798066 << 90.0 << dov::Coord(192, 256);
    QTest::newRow("southern limit")
        << origin << world << -85.0511287798066 << -90.0 << dov::Coord(64, 0);
    // The vertical scale is the world width even when the references are not square; the
    // equator is halfway between them.
    QTest::newRow("offset, wide references")
        << dov::Coord(10, 20) << dov::Coord(522, 276) << 0.0 << 0.0 << dov::Coord(266, 148);
    // The references are 512 wide and 256 high. The equator lies at 20 + 128 = 148 and the limit
    // latitude adds half the width, 256, giving 404; scaling by the height would give 276.
    QTest::newRow("offset, wide references, north")
        << dov::Coord(10, 20) << dov::Coord(522, 276) << 85.0511287798066 << 0.0
        << dov::Coord(266, 404);
  }

  void placesPointsOnASquareWorld() {
    QFETCH(dov::Coord, sw);
    QFETCH(dov::Coord, ne);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(dov::Coord, expected);
    const dov::Coord p = dov::ZelvaneMaps::mercatorProjection(sw, ne, latitude, longitude);
    QCOMPARE(p.getX(), expected.getX());
    // An absolute tolerance, because the relative comparison of QCOMPARE is of no use for the row
    // that expects 0.
    QVERIFY2(std::abs(p.getY() - expected.getY()) < 1e-3f, qPrintable(QString::number(p.getY())));
    QCOMPARE(p.getZ(), 0.0f);
  }
};

QTEST_APPLESS_MAIN(TestMercatorProjection)
#include "tst_MercatorProjection.moc"
