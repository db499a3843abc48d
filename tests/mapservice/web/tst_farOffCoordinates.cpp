// The map's centring and fitting given coordinates no map can show: not finite, beyond the poles,
// or longitudes far beyond 180. The map never hangs, keeps a finite centre within a turn of the
// world it draws, and asks for a bounded number of tiles.
#include "MapPageTest.h"
#include "PairReply.h"
#include "support/HangGuard.h"

#include <QtTest>
#include <cmath>

namespace {

// Leaflet's square Mercator world ends here.
constexpr double kMercatorLimit = 85.0511287798066;
// Far more than the 800 x 600 view ever needs at one zoom level.
constexpr int kTileRequestLimit = 400;

} // namespace

class TestFarOffCoordinates : public MapPageTest {
  Q_OBJECT

private:
  QPointF pair(const QString &statement) { return pairOf(page->text(statement)); }

private slots:
  void centreAndFitStayOnTheWorld_data() {
    QTest::addColumn<QString>("statement");
    const QStringList forms = {
        QStringLiteral("map.setCenter(new zelvane.maps.LatLng(%1, %2));"),
        QStringLiteral("setMapBounds([new zelvane.maps.LatLng(%1, %2)]);"),
        QStringLiteral("setMapBounds([new zelvane.maps.LatLng(10, 10), "
                       "new zelvane.maps.LatLng(%1, %2)]);"),
        QStringLiteral("map.fitBounds(new zelvane.maps.LatLngBounds("
                       "new zelvane.maps.LatLng(%1, %2), new zelvane.maps.LatLng(%1, %2)));")};
    const QStringList formNames = {"centre", "fit one point", "fit two points", "fit bounds"};
    const QList<QPair<QString, QString>> values = {
        {"0", "1e20"},      {"0", "-1e20"},    {"NaN", "0"},       {"0", "NaN"},
        {"Infinity", "0"},  {"0", "Infinity"}, {"0", "-Infinity"}, {"90", "0"},
        {"-90", "0"},       {"91", "0"},       {"0", "540"},       {"0", "-900"},
        {"1e300", "1e300"}, {"-1e20", "1e20"}};
    for (int form = 0; form < forms.size(); ++form) {
      for (const auto &[lat, lng] : values) {
        QTest::addRow("%s (%s, %s)", qPrintable(formNames[form]), qPrintable(lat),
                      qPrintable(lng))
            << forms[form].arg(lat, lng);
      }
    }
  }

  void centreAndFitStayOnTheWorld() {
    QFETCH(QString, statement);
    // A far-off centre made the tile layer loop without end: only a watchdog can stop that.
    const QByteArray what = statement.toUtf8();
    HangGuard guard(what.constData(), std::chrono::seconds(30));
    page->settle();
    page->tiles.requested.clear();
    page->eval(statement);
    page->settle();
    QVERIFY2(page->tiles.requested.size() <= kTileRequestLimit,
             qPrintable(QString::number(page->tiles.requested.size())));

    const QPointF centre = pair(QStringLiteral("map.getCenter().toString();"));
    QVERIFY2(std::isfinite(centre.x()) && std::fabs(centre.x()) <= kMercatorLimit + 1e-9,
             qPrintable(page->text(QStringLiteral("map.getCenter().toString();"))));
    QVERIFY2(std::isfinite(centre.y()) && std::fabs(centre.y()) <= 540,
             qPrintable(page->text(QStringLiteral("map.getCenter().toString();"))));
    const int zoom = page->eval(QStringLiteral("map.getZoom();")).toInt();
    QVERIFY(zoom >= 0 && zoom <= 20);
    const QPointF origin =
        pair(QStringLiteral("mapProjectionAccessor.getPixelPositionOnScreenForLatLng(0, 0);"));
    QVERIFY(std::isfinite(origin.x()) && std::isfinite(origin.y()));
  }

  void usableValuesAreKept() {
    // East of the antimeridian, and a box across it, are maps the user sees as given.
    page->eval(QStringLiteral("map.setCenter(new zelvane.maps.LatLng(-16.5, 185));"));
    QCOMPARE(page->text(QStringLiteral("map.getCenter().toString();")),
             QStringLiteral("(-16.5, 185)"));
    page->eval(QStringLiteral("setMapBounds([new zelvane.maps.LatLng(-10, 176), "
                              "new zelvane.maps.LatLng(-20, 194)]);"));
    QCOMPARE(pair(QStringLiteral("map.getCenter().toString();")).y(), 185.0);
    // Far off, whole turns bring the centre back.
    page->eval(QStringLiteral("map.setCenter(new zelvane.maps.LatLng(10, 1090));"));
    QCOMPARE(page->text(QStringLiteral("map.getCenter().toString();")),
             QStringLiteral("(10, 10)"));
  }

  void nothingFiniteLeavesTheMapAsItWas() {
    page->eval(QStringLiteral("map.setCenter(new zelvane.maps.LatLng(NaN, Infinity));"
                              "setMapBounds([new zelvane.maps.LatLng(NaN, NaN)]);"));
    QCOMPARE(page->text(QStringLiteral("map.getCenter().toString();")),
             QStringLiteral("(44.8084, -0.596805)"));
    QCOMPARE(page->eval(QStringLiteral("map.getZoom();")).toInt(), 5);
  }
};

QTEST_MAIN(TestFarOffCoordinates)
#include "tst_farOffCoordinates.moc"
