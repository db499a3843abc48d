// The zelvane.maps API as the page's statements use it: text forms, synchronous state changes,
// projection, bounds, fitting and map types.
#include "MapPageTest.h"
#include "PairReply.h"

#include <QtTest>
#include <cmath>

using mapservice::MapStyle;

namespace {

constexpr double kPi = 3.141592653589793;

// Mercator y at zoom 0 in pixels (0 at the top of the 256-pixel world).
double worldY(double latitude) {
  // Latitude 0 gives tan(pi/4) = 1, whose logarithm is 0, so the result is 128, the middle of the
  // world. Northern latitudes give less, reaching 0 near 85.05, and southern ones give more.
  const double phi = latitude * kPi / 180;
  return 128 * (1 - std::log(std::tan(kPi / 4 + phi / 2)) / kPi);
}

// 17 significant digits carry a double through text without loss. The checks to 1e-6 of a pixel
// depend on that, as fewer digits would shift the position at high zooms.
QString pixelStatement(double lat, double lng) {
  return QStringLiteral("mapProjectionAccessor.getPixelPositionOnScreenForLatLng(%1, %2);")
      .arg(lat, 0, 'g', 17)
      .arg(lng, 0, 'g', 17);
}

// Pixels count from the top left corner of the view, with y growing downwards.
QString latLngStatement(int x, int y) {
  return QStringLiteral("mapProjectionAccessor.getLatLngForPixelPosition(%1, %2);").arg(x).arg(y);
}

} // namespace

// Nothing the API does reaches beyond the service (checked after every case by MapPageTest).
class TestMapApi : public MapPageTest {
  Q_OBJECT

private:
  // For a LatLng reply x() is the latitude and y() the longitude; for a pixel reply they are the
  // usual x and y.
  QPointF pair(const QString &statement) { return pairOf(page->text(statement)); }

private slots:
  void replyTextForms_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");
    // init was given 44.8084000 and -0.5968050; the text of a script number drops the trailing
    // zeros.
    QTest::newRow("centre") << "map.getCenter().toString();" << "(44.8084, -0.596805)";
    QTest::newRow("zoom") << "map.getZoom();" << "5";
    // The world is 256 pixels wide at zoom 0 and doubles with each level: 256 * 2^5 = 8192 at zoom
    // 5.
    QTest::newRow("world width") << "mapProjectionAccessor.getProjection().getWorldWidth();"
                                 << "8192";
    QTest::newRow("small number") << "new zelvane.maps.LatLng(1e-7, 2).toString();" << "(1e-7, 2)";
    QTest::newRow("point") << "new zelvane.maps.Point(12.5, -3.25).toString();" << "(12.5, -3.25)";
    // Both values lie outside the usual ranges, yet LatLng must neither clamp the latitude nor
    // wrap the longitude.
    QTest::newRow("kept as given") << "new zelvane.maps.LatLng(180, 540).toString();"
                                   << "(180, 540)";
    // push returns the new length of the array, hence 1.
    QTest::newRow("push") << "mapBounds = []; mapBounds.push(new zelvane.maps.LatLng(1, 2));"
                          << "1";
    QTest::newRow("done") << "geocodingDone()" << "false";
    QTest::newRow("no results") << "getGeocodingNumberOfResults()" << "0";
    QTest::newRow("status names") << "zelvane.maps.GeocoderStatus.OVER_QUERY_LIMIT;"
                                  << "OVER_QUERY_LIMIT";
    QTest::newRow("map type names") << "zelvane.maps.MapTypeId.TERRAIN;" << "terrain";
  }

  void replyTextForms() {
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    QCOMPARE(page->text(statement), expected);
  }

  // An object as completion value would cost a slow conversion in the widget.
  void changesCompleteWithUndefined_data() {
    QTest::addColumn<QString>("call");
    QTest::newRow("setCenter") << "map.setCenter(new zelvane.maps.LatLng(10, 20))";
    QTest::newRow("setZoom") << "map.setZoom(3)";
    QTest::newRow("panBy") << "map.panBy(10, -5)";
    QTest::newRow("setMapTypeId") << "map.setMapTypeId(zelvane.maps.MapTypeId.HYBRID)";
    QTest::newRow("fitBounds") << "map.fitBounds(new zelvane.maps.LatLngBounds("
                                  "new zelvane.maps.LatLng(1, 2), new zelvane.maps.LatLng(3, 4)))";
    QTest::newRow("extend") << "new zelvane.maps.LatLngBounds().extend(new zelvane.maps.LatLng(1, 2))";
    QTest::newRow("setMap") << "new zelvane.maps.OverlayView().setMap(map)";
    QTest::newRow("switch") << "switchToTerrainView()";
    QTest::newRow("setMapBounds") << "setMapBounds([new zelvane.maps.LatLng(1, 2)])";
  }

  void changesCompleteWithUndefined() {
    QFETCH(QString, call);
    // typeof is applied inside the page, so only a short word crosses back even if the call did
    // return an object.
    QCOMPARE(page->text(QStringLiteral("typeof (%1);").arg(call)), QStringLiteral("undefined"));
  }

  void noReplyBeforeAnyGeocodingAnswer() {
    // The status has to arrive as an invalid QVariant. isNull is looser, as it holds for invalid
    // variants as well as for null ones.
    QVERIFY(!page->eval(QStringLiteral("getGeocodingStatus()")).isValid());
    QVERIFY(page->eval(QStringLiteral("getGeocodingResultLatLng(0)")).isNull());
  }

  void zoomChangesAtOnce_data() {
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("7") << 7 << 7;
    QTest::newRow("20") << 20 << 20;
    // Values out of range are clamped to 0 to 20. Ignoring them would leave the zoom at the 5 that
    // init set.
    QTest::newRow("above the range") << 25 << 20;
    QTest::newRow("below the range") << -3 << 0;
  }

  void zoomChangesAtOnce() {
    QFETCH(int, requested);
    QFETCH(int, expected);
    page->eval(QStringLiteral("map.setZoom(%1);").arg(requested));
    QCOMPARE(page->eval(QStringLiteral("map.getZoom();")).toInt(), expected);
    QCOMPARE(page->eval(QStringLiteral("mapProjectionAccessor.getProjection().getWorldWidth();"))
                 .toDouble(),
             256 * std::pow(2.0, expected));
    // The bounds already span the container at the new scale.
    if (expected >= 2) {
      // At zoom 1 the world is 512 pixels wide, less than the 800 of the view. From zoom 2, with
      // 1024 pixels, the view shows less than one full turn.
      const QPointF sw = pair(QStringLiteral("map.getBounds().getSouthWest().toString();"));
      const QPointF ne = pair(QStringLiteral("map.getBounds().getNorthEast().toString();"));
      // Longitude is linear in pixels, so the width of the view fixes the span: at zoom 7 it is
      // 360 * 800 / 32768, about 8.79 degrees.
      QVERIFY(qAbs((ne.y() - sw.y()) - 360.0 * MapPage::kWidth / (256 * std::pow(2.0, expected))) <
              1e-9);
    }
    // The centre stays where it was.
    const QPointF centre = pair(QStringLiteral("map.getCenter().toString();"));
    QCOMPARE(centre, QPointF(44.8084, -0.596805));
  }

  void projectionAgreesWithBoundsAndCentre() {
    // Leaves the position and zoom that init set, so a projection or bounds still holding the old
    // state would disagree below.
    page->eval(QStringLiteral("map.setZoom(9); map.panBy(37, -11);"));
    const QString sw = page->text(QStringLiteral("map.getBounds().getSouthWest().toString();"));
    const QString ne = page->text(QStringLiteral("map.getBounds().getNorthEast().toString();"));
    // The south-west corner is pixel (0, 600) and the north-east one (800, 0). Texts are compared,
    // so both ways of asking must give the same digits.
    QCOMPARE(page->text(latLngStatement(0, MapPage::kHeight)), sw);
    QCOMPARE(page->text(latLngStatement(MapPage::kWidth, 0)), ne);

    const QPointF swLatLng = pairOf(sw);
    const QPointF swPixel = pair(pixelStatement(swLatLng.x(), swLatLng.y()));
    QVERIFY2(qAbs(swPixel.x()) < 1e-6 && qAbs(swPixel.y() - MapPage::kHeight) < 1e-6,
             qPrintable(page->text(pixelStatement(swLatLng.x(), swLatLng.y()))));

    const QPointF centre = pair(QStringLiteral("map.getCenter().toString();"));
    const QPointF centrePixel = pair(pixelStatement(centre.x(), centre.y()));
    // The centre may lie up to half a pixel from (400, 300), while the corner above has to match
    // to 1e-6.
    QVERIFY(qAbs(centrePixel.x() - MapPage::kWidth / 2) <= 0.5);
    QVERIFY(qAbs(centrePixel.y() - MapPage::kHeight / 2) <= 0.5);
  }

  void projectionRoundTripIsExact_data() {
    QTest::addColumn<int>("zoom");
    QTest::newRow("zoom 0") << 0;
    QTest::newRow("zoom 5") << 5;
    QTest::newRow("zoom 20") << 20;
  }

  // Turns pixels into coordinates and back. At zoom 0 the centre latitude lies about 92 pixels
  // down the world and at y 300 in the view, so the world covers about y 208 to 464, and the
  // tested rows 256, 300 and 420 all fall inside.
  void projectionRoundTripIsExact() {
    QFETCH(int, zoom);
    page->eval(QStringLiteral("map.setZoom(%1);").arg(zoom));
    // Inside the world even at zoom 0, where it is 256 pixels high around the centre.
    for (const QPoint pixel : {QPoint(0, 256), QPoint(400, 300), QPoint(800, 420)}) {
      const QPointF latLng = pair(latLngStatement(pixel.x(), pixel.y()));
      const QPointF back = pair(pixelStatement(latLng.x(), latLng.y()));
      QVERIFY2(qAbs(back.x() - pixel.x()) < 1e-6 && qAbs(back.y() - pixel.y()) < 1e-6,
               qPrintable(QStringLiteral("(%1, %2)").arg(back.x()).arg(back.y())));
    }
  }

  // The widget's camera fit reads the half-world width from longitudes 0 and 180: no wrapping.
  void halfWorldFromLongitudes0And180() {
    // At zoom 5 longitude 180 must lie 4096 pixels east of 0; wrapped to -180 it would lie 4096
    // pixels west. Only x is compared, so the latitude of 180 does not enter the result.
    const QPointF p0 = pair(pixelStatement(0, 0));
    const QPointF p180 = pair(pixelStatement(180, 180));
    QCOMPARE(p180.x() - p0.x(), 8192.0 / 2);
  }

  void panMovesByWholePixels() {
    const QPointF before = pair(pixelStatement(44.8084, -0.596805));
    page->eval(QStringLiteral("map.panBy(-10, 5);"));
    const QPointF after = pair(pixelStatement(44.8084, -0.596805));
    // Panning by (-10, 5) moves the view left and down, so a fixed place shifts the opposite way
    // on the screen, by (10, -5).
    QCOMPARE(after - before, QPointF(10, -5));
  }

  void setCenterIsExact() {
    page->eval(QStringLiteral("map.setCenter(new zelvane.maps.LatLng(-33.8688, 151.209));"));
    // Comparing the text leaves no tolerance: a centre rounded to whole pixels would come back
    // with other digits.
    QCOMPARE(page->text(QStringLiteral("map.getCenter().toString();")),
             QStringLiteral("(-33.8688, 151.209)"));
  }

  void fitBoundsPicksTheLargestZoomThatFits() {
    // Corner form of the widget: north-west (50, 10), south-east (40, 20).
    page->eval(QStringLiteral("mapBounds = [];"
                              "mapBounds.push(new zelvane.maps.LatLng(50, 10));"
                              "mapBounds.push(new zelvane.maps.LatLng(40, 20));"
                              "setMapBounds(mapBounds);"));
    // Height decides here. At zoom 5 the box is about 228 pixels wide and 323 high. At zoom 6 the
    // width of about 455 would still fit, but the height of about 646 exceeds 600.
    const auto fits = [](int zoom) {
      const double scale = std::pow(2.0, zoom);
      return 256 * scale * 10 / 360 <= MapPage::kWidth &&
             (worldY(40) - worldY(50)) * scale <= MapPage::kHeight;
    };
    // The box doubles in size with each level, so the first zoom that fits on the way down from 20
    // is the largest one.
    int expected = 20;
    while (!fits(expected)) {
      --expected;
    }
    // Pins the reckoning to a known value, so that an error in fits cannot pass by matching the
    // same error in the page.
    QCOMPARE(expected, 5);
    QCOMPARE(page->eval(QStringLiteral("map.getZoom();")).toInt(), expected);

    const QPointF nw = pair(pixelStatement(50, 10));
    const QPointF se = pair(pixelStatement(40, 20));
    QVERIFY(nw.x() >= 0 && nw.y() >= 0 && se.x() <= MapPage::kWidth && se.y() <= MapPage::kHeight);
    // The box is centred in pixels, not in degrees: Mercator stretches towards the pole, so the
    // middle row lies slightly north of latitude 45.
    QVERIFY(qAbs((nw.x() + se.x()) / 2 - MapPage::kWidth / 2) <= 0.5);
    QVERIFY(qAbs((nw.y() + se.y()) / 2 - MapPage::kHeight / 2) <= 0.5);
  }

  void fitBoundsOfOnePointCentresAtTheLargestZoom() {
    page->eval(QStringLiteral("setMapBounds([new zelvane.maps.LatLng(48.8566, 2.3522)]);"));
    // A single point has no extent and fits at every zoom, so the upper limit of 20 decides.
    QCOMPARE(page->eval(QStringLiteral("map.getZoom();")).toInt(), 20);
    QCOMPARE(page->text(QStringLiteral("map.getCenter().toString();")),
             QStringLiteral("(48.8566, 2.3522)"));
  }

  void emptyBoundsLeaveTheMapUnchanged() {
    // An empty box offers no place to move to, so centre and zoom must keep the values from init.
    // Its own getCenter gives null rather than some default position.
    page->eval(QStringLiteral("mapBounds = []; setMapBounds(mapBounds);"));
    QCOMPARE(page->text(QStringLiteral("map.getCenter().toString();")),
             QStringLiteral("(44.8084, -0.596805)"));
    QCOMPARE(page->eval(QStringLiteral("map.getZoom();")).toInt(), 5);
    QVERIFY(page->eval(QStringLiteral("new zelvane.maps.LatLngBounds().getCenter();")).isNull());
  }

  void mapTypesRequestTheirOwnTiles_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("style");
    QTest::newRow("satellite") << "switchToSatelliteView()" << int(MapStyle::Satellite);
    QTest::newRow("terrain") << "switchToTerrainView()" << int(MapStyle::Terrain);
    QTest::newRow("hybrid") << "switchToHybridView()" << int(MapStyle::Hybrid);
  }

  void mapTypesRequestTheirOwnTiles() {
    QFETCH(QString, statement);
    QFETCH(int, style);
    // The road tiles requested at start must all be in before the list is cleared; a late one
    // would be recorded after the switch and fail the style check.
    page->settle();
    QVERIFY(!page->tiles.requested.isEmpty());
    for (const mapservice::TileKey &key : qAsConst(page->tiles.requested)) {
      QVERIFY(key.style == MapStyle::Road && key.zoom == 5);
    }
    page->tiles.requested.clear();
    page->eval(statement);
    page->settle();
    // Without this check an empty list would pass the loop below without testing anything.
    QVERIFY(!page->tiles.requested.isEmpty());
    for (const mapservice::TileKey &key : qAsConst(page->tiles.requested)) {
      QCOMPARE(int(key.style), style);
    }
    page->tiles.requested.clear();
    page->eval(QStringLiteral("switchToRoadMapView()"));
    page->settle();
    // The way back checks only the map type, not whether road tiles are requested again.
    QCOMPARE(page->text(QStringLiteral("map.getMapTypeId();")), QStringLiteral("roadmap"));
  }

  void resizedViewIsSeenAtOnce() {
    // No events are processed between the resize and the question, so the page has to pick up the
    // new size when asked. The north-east corner must then lie at pixel (400, 0) instead of (800,
    // 0).
    page->view.resize(400, 300);
    const QPointF ne = pair(QStringLiteral("map.getBounds().getNorthEast().toString();"));
    const QPointF nePixel = pair(pixelStatement(ne.x(), ne.y()));
    QVERIFY2(qAbs(nePixel.x() - 400) < 1e-6 && qAbs(nePixel.y()) < 1e-6,
             qPrintable(QStringLiteral("(%1, %2)").arg(nePixel.x()).arg(nePixel.y())));
  }
};

QTEST_MAIN(TestMapApi)
#include "tst_mapapi.moc"
