#include <QtTest>
#include <cmath>
#include <limits>

#include "views/ZelvaneMapsView/scene/MapPlane.h"
#include "views/ZelvaneMapsView/scene/UsableLatLng.h"
#include "views/ZelvaneMapsView/scene/ViewTypes.h"
#include "views/ZelvaneMapsView/scene/VisibleMapRegion.h"

using dov::latitudeToMercator;
using dov::mercatorToLatitude;

// Map-plane arithmetic: the Mercator pair, plane points, the box a camera is fitted to from the
// map's answers, and the display-mode names.
class TestMapPlane : public QObject {
  Q_OBJECT

private slots:
  void mercatorValues() {
    QCOMPARE(latitudeToMercator(0), 0.0);
    // Latitude 45 degrees, passed doubled.
    QCOMPARE(latitudeToMercator(90), 100.99797342105242);
    QCOMPARE(latitudeToMercator(-90), -100.99797342105242);
    QCOMPARE(mercatorToLatitude(100.99797342105242), 90.0);
    QVERIFY(std::isinf(latitudeToMercator(180)));
    // Out-of-range latitudes are not clamped: 95 degrees reads like 85.
    QCOMPARE(latitudeToMercator(190), latitudeToMercator(170));
  }

  void mercatorFunctionsAreInverse() {
    for (double v = -179; v <= 179; v += 0.5) {
      QVERIFY2(std::fabs(mercatorToLatitude(latitudeToMercator(v)) - v) < 1e-9,
               qPrintable(QString::number(v)));
      QCOMPARE(latitudeToMercator(-v), -latitudeToMercator(v));
    }
  }

  void planePoints() {
    QCOMPARE(dov::mapPlanePoint(0, 0), dov::Coord(0, 0, 0));
    QCOMPARE(dov::mapPlanePoint(0, 180), dov::Coord(360, 0, 0));
    const dov::Coord bordeaux = dov::mapPlanePoint(44.84, -0.58);
    QCOMPARE(bordeaux.getX(), -1.16f);
    QCOMPARE(bordeaux.getY(), static_cast<float>(latitudeToMercator(89.68)));
    QCOMPARE(bordeaux.getZ(), 0.f);
    // One plane unit is as long along y as along x: near the equator a degree of latitude is as
    // long as a degree of longitude.
    QVERIFY(std::fabs(dov::mapPlanePoint(0.001, 0).getY() - 0.002f) < 1e-6f);
  }

  void usableCoordinates_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("usable");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("poles") << 90.0 << -180.0 << true;
    QTest::newRow("far longitude") << -90.0 << 1e20 << true;
    QTest::newRow("beyond a pole") << 90.000001 << 0.0 << false;
    QTest::newRow("nan latitude") << nan << 0.0 << false;
    QTest::newRow("nan longitude") << 0.0 << nan << false;
    QTest::newRow("infinite longitude") << 0.0 << -inf << false;
  }

  void usableCoordinates() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, usable);
    QCOMPARE(dov::isUsableLatLng(latitude, longitude), usable);
  }

  void planePointsStayOnTheWorld() {
    const float top = static_cast<float>(latitudeToMercator(2 * dov::kMercatorLatitudeLimit));
    QCOMPARE(top, 360.f);
    QCOMPARE(dov::mapPlanePoint(90, 0).getY(), top);
    QCOMPARE(dov::mapPlanePoint(-90, 0).getY(), -top);
    // Within a turn beyond the antimeridian a longitude is drawn as given (the map shows it there);
    // farther off, whole turns bring it back onto [-180, 180).
    QCOMPARE(dov::mapPlanePoint(0, -190).getX(), -380.f);
    QCOMPARE(dov::mapPlanePoint(0, 540).getX(), 1080.f);
    QCOMPARE(dov::mapPlanePoint(0, 541).getX(), -358.f);
    QCOMPARE(dov::mapPlanePoint(0, -900).getX(), -360.f);
    QVERIFY(std::fabs(dov::mapPlanePoint(0, 1e20).getX()) <= 360);
    QVERIFY(std::fabs(dov::mapPlanePoint(0, -1e300).getX()) <= 360);
  }

  void boxOfVisibleMap() {
    // A view 1024 pixels wide where 180 degrees of longitude take 512 pixels, centred on longitude
    // 10: 360 degrees shown, the box half as wide as the plane shown, centred on x = 20.
    const dov::VisibleMapRegion region(1024, 600, 100, 612, 10, 45, -30);
    QCOMPARE(region.mapWidth(), 360.f);
    QCOMPARE(region.middleLongitude(), 20.f);
    const dov::BoundingBox box = region.mapPlaneBox();
    QVERIFY(box.isValid());
    QCOMPARE(box.min().getX(), -160.f);
    QCOMPARE(box.max().getX(), 200.f);
    QCOMPARE(box.max().getY(), static_cast<float>(latitudeToMercator(90)));
    QCOMPARE(box.min().getY(), static_cast<float>(latitudeToMercator(-60)));
    QCOMPARE(box.min().getZ(), 0.f);
    QCOMPARE(box.max().getZ(), 0.f);
  }

  void oddWidthCentresOnTheExactMiddle() {
    // 801 pixels: the map is asked about pixel 400, half a pixel left of the middle; at 2 plane
    // units per pixel the middle lies one unit further east.
    const dov::VisibleMapRegion region(801, 600, 0, 180, 10, 45, -30);
    QCOMPARE(region.mapWidth(), 801.f);
    QCOMPARE(region.middleLongitude(), 21.f);
  }

  void noAnswerGivesNoBox() {
    // A page that does not answer gives (0, 0) for every pixel.
    QVERIFY(!dov::VisibleMapRegion(800, 600, 0, 0, 0, 0, 0).mapPlaneBox().isValid());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(!dov::VisibleMapRegion(800, 600, 0, 180, nan, 45, -30).mapPlaneBox().isValid());
    QVERIFY(!dov::VisibleMapRegion(800, 600, 0, 180, 0, nan, -30).mapPlaneBox().isValid());
  }

  void mapBeyondThePolesEndsAtTheMercatorLimit() {
    // Zoomed out past its world, the map answers the poles for the corners.
    const dov::BoundingBox box = dov::VisibleMapRegion(800, 600, 0, 180, 0, 90, -90).mapPlaneBox();
    QVERIFY(box.isValid());
    QCOMPARE(box.max().getY(), 360.f);
    QCOMPARE(box.min().getY(), -360.f);
  }

  void viewTypeNames() {
    QCOMPARE(dov::ViewTypes::viewTypeNames(),
             QStringList({"RoadMap", "Satellite", "Terrain", "Hybrid", "Polygon", "Globe"}));
    dov::ViewTypes::ViewType type = dov::ViewTypes::Polygon;
    QVERIFY(dov::ViewTypes::viewTypeFromName("Terrain", type));
    QCOMPARE(type, dov::ViewTypes::ZelvaneTerrain);
    QVERIFY(!dov::ViewTypes::viewTypeFromName("terrain", type));
    QCOMPARE(type, dov::ViewTypes::ZelvaneTerrain);
    QCOMPARE(dov::ViewTypes::viewTypeName(5), QStringLiteral("Globe"));
    QCOMPARE(dov::ViewTypes::viewTypeName(9), QStringLiteral("RoadMap"));
    QCOMPARE(dov::ViewTypes::viewTypeName(-1), QStringLiteral("RoadMap"));
  }
};

QTEST_MAIN(TestMapPlane)
#include "tst_MapPlane.moc"
