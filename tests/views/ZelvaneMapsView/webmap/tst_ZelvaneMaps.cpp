/*
 * Runs the map widget on a page whose map service is replaced by a fake that logs the calls it
 * receives. The tests act on the widget through its methods or through mouse and wheel events,
 * then compare the log taken from the harness, or set values in the fake and check what the
 * widget's getters make of them. Most share one harness that is loaded once and has its fake reset
 * before every test row; tests about start-up or a broken service build their own. A page is
 * usable only after pageInit() turns true, which takes over a second, so the tests wait for it
 * first.
 */
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWebElement>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <functional>

#include "dovrel/core/Graph.h"
#include "views/ZelvaneMapsView/webmap/HtmlMap.h"
#include "views/ZelvaneMapsView/webmap/WebMapHarness.h"

using LatLng = std::pair<double, double>;
using Operation = std::function<void(dov::ZelvaneMaps &)>;
// Test columns are stored by meta type, so a std::function has to be declared before addColumn and
// QFETCH can carry it.
Q_DECLARE_METATYPE(Operation)

// The widget against the recording fake API: what each operation makes the page do, how replies
// are read, and the neutral values while the page cannot answer.
class TestZelvaneMaps : public QObject {
  Q_OBJECT

private:
  // Loading takes more than a second, so the page is kept for the whole run. Only the fake is
  // reset between rows; the widget itself lives on.
  std::unique_ptr<WebMapHarness> web;

  // Polls in steps of 10 ms for up to 10 s. qWait runs the event loop, without which the page
  // could neither load nor reach its init. A page that never gets ready yields false instead of
  // blocking the run.
  static bool waitForInit(WebMapHarness &harness) {
    QElapsedTimer clock;
    clock.start();
    while (!harness.maps->pageInit() && clock.elapsed() < 10000) {
      QTest::qWait(10);
    }
    return harness.maps->pageInit();
  }

  static void sendMouse(dov::ZelvaneMaps &maps, QEvent::Type type, QPoint pos,
                        Qt::MouseButtons buttons) {
    // Qt reports a move with no causing button; the buttons held during it go into the separate
    // buttons argument, which is what tells a drag from hovering.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, maps.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    // sendEvent delivers before it returns, so a caller can compare the log on the next line
    // without waiting.
    QCoreApplication::sendEvent(&maps, &event);
  }

private slots:
  void initTestCase() {
    // An empty service script would not stop pageInit() from turning true, as failureValues shows,
    // so a fake that failed to load has to be caught here.
    QVERIFY(!WebMapHarness::fakeApi().isEmpty());
    web.reset(new WebMapHarness());
    QVERIFY(waitForInit(*web));
  }

  void init() { web->resetFake(); }

  void initRunsAfterTheLoadingDelay() {
    QElapsedTimer clock;
    // The clock starts before the harness is built, so the measured time covers the whole way from
    // creating the widget to its init. A fresh harness is needed because the shared one is past
    // that point.
    clock.start();
    WebMapHarness fresh;
    QVERIFY(!fresh.maps->pageInit());
    QCOMPARE(fresh.takeLog(), QStringList());
    QVERIFY(waitForInit(fresh));
    QVERIFY(clock.elapsed() >= 1500);
    QCOMPARE(fresh.takeLog(),
             QStringList({"Map(map_canvas, zoom 5, center (44.8084, -0.596805), "
                          "mapTypeControl false, style dropdown, disableDefaultUI true, "
                          "mapTypeId roadmap)",
                          "OverlayView.setMap(the map)", "Geocoder()"}));
    // join() writes null as an empty text, so [null, false, null] gives "/false/", and the
    // comparison in parentheses adds "true". That comparison is needed because undefined and empty
    // text would join to the same result.
    QCOMPARE(fresh
                 .js("[geocoder.results, geocoder.done, geocoder.requestStatus].join('/') + "
                     "(geocoder.results === null && geocoder.requestStatus === null)")
                 .toString(),
             QStringLiteral("/false/true"));
  }

  void pageStructure() {
    const QString page = dov::htmlMap(mapservice::scriptLoaderUrl());
    QVERIFY(page.startsWith(QLatin1String("<html>")));
    QWebFrame *frame = web->maps->getMainFrame();
    // No doctype means quirks mode, in which the canvas's height of 100% is taken from the window
    // although html and body have no height of their own.
    QCOMPARE(web->js("document.doctype === null").toBool(), true);
    const QWebElement document = frame->documentElement();
    QCOMPARE(document.findAll(QStringLiteral("script")).count(), 2);
    // Scripts in the head run in document order: the loader has to come first for the service's
    // names to exist when the inline script runs.
    const QWebElement loader = document.findFirst(QStringLiteral("head > script:first-child"));
    QCOMPARE(loader.attribute(QStringLiteral("type")), QStringLiteral("text/javascript"));
    QCOMPARE(QUrl(loader.attribute(QStringLiteral("src"))), mapservice::scriptLoaderUrl());
    QCOMPARE(mapservice::scriptLoaderUrl().path() + QLatin1Char('?') +
                 mapservice::scriptLoaderUrl().query(),
             QStringLiteral("/maps/api/js?sensor=false"));
    const QWebElement inline_ = document.findFirst(QStringLiteral("head > script:last-child"));
    QCOMPARE(inline_.attribute(QStringLiteral("type")), QStringLiteral("text/javascript"));
    const QWebElement body = document.findFirst(QStringLiteral("body"));
    QCOMPARE(body.attribute(QStringLiteral("style")), QStringLiteral("margin:0px; padding:0px;"));
    QCOMPARE(body.findAll(QStringLiteral("*")).count(), 1);
    const QWebElement canvas = body.firstChild();
    QCOMPARE(canvas.tagName(), QStringLiteral("DIV"));
    QCOMPARE(canvas.attribute(QStringLiteral("id")), QStringLiteral("map_canvas"));
    QCOMPARE(canvas.attribute(QStringLiteral("style")), QStringLiteral("width:100%; height:100%"));
    // typeof can be asked of a name that was never declared, where reading the name itself would
    // throw.
    QCOMPARE(web->js("typeof mapBounds").toString(), QStringLiteral("undefined"));
    for (const char *function :
         {"init", "setMapBounds", "codeAddress", "geocodeResult", "geocodingDone",
          "getGeocodingStatus", "getGeocodingNumberOfResults", "getGeocodingResultAddress",
          "getGeocodingResultLatLng", "switchToSatelliteView", "switchToRoadMapView",
          "switchToHybridView", "switchToTerrainView", "MapProjectionAccessor"}) {
      QCOMPARE(web->js(QStringLiteral("typeof %1").arg(QLatin1String(function))).toString(),
               QStringLiteral("function"));
    }
    QCOMPARE(web->js("mapProjectionAccessor instanceof zelvane.maps.OverlayView").toBool(), true);
  }

  void mapFillsTheWidgetWithoutScrollBars() {
    web->maps->resize(640, 480);
    web->maps->show();
    QVERIFY(QTest::qWaitForWindowExposed(web->maps.get()));
    QWebFrame *frame = web->maps->getMainFrame();
    QCOMPARE(frame->scrollBarPolicy(Qt::Vertical), Qt::ScrollBarAlwaysOff);
    QCOMPARE(frame->scrollBarPolicy(Qt::Horizontal), Qt::ScrollBarAlwaysOff);
    // The page is laid out some time after the widget is shown, so the width is awaited. Once it
    // is right, the height can be read directly.
    QTRY_COMPARE(web->js("document.getElementById('map_canvas').offsetWidth").toInt(), 640);
    QCOMPARE(web->js("document.getElementById('map_canvas').offsetHeight").toInt(), 480);
    web->maps->hide();
  }

  void statementsReachThePage_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("calls");
    using M = dov::ZelvaneMaps;
    QTest::newRow("satellite") << Operation([](M &m) { m.switchToSatelliteView(); })
                               << QStringList{"Map.setMapTypeId(satellite)"};
    QTest::newRow("road map") << Operation([](M &m) { m.switchToRoadMapView(); })
                              << QStringList{"Map.setMapTypeId(roadmap)"};
    QTest::newRow("terrain") << Operation([](M &m) { m.switchToTerrainView(); })
                             << QStringList{"Map.setMapTypeId(terrain)"};
    QTest::newRow("hybrid") << Operation([](M &m) { m.switchToHybridView(); })
                            << QStringList{"Map.setMapTypeId(hybrid)"};
    // Coordinates go to the page with six significant digits: 44.80841 becomes 44.8084. One call
    // of setMapCenter is expected to set the centre twice, and both calls carry the same rounded
    // value.
    QTest::newRow("centre, sent twice, six digits") << Operation([](M &m) {
      m.setMapCenter(44.80841, -0.5968050);
    }) << QStringList{"Map.setCenter((44.8084, -0.596805))", "Map.setCenter((44.8084, -0.596805))"};
    // The log shows numbers as script writes them: exponent form only below 1e-6, so 1e-7 stays as
    // it is and -2.5e-5 is written out as -0.000025.
    QTest::newRow("centre in exponent form")
        << Operation([](M &m) { m.setMapCenter(1e-7, -2.5e-5); })
        << QStringList{"Map.setCenter((1e-7, -0.000025))", "Map.setCenter((1e-7, -0.000025))"};
    // 123456789 is 342935 turns and 189 degrees: -171.
    QTest::newRow("far-off centre by whole turns")
        << Operation([](M &m) { m.setMapCenter(10, 123456789); })
        << QStringList{"Map.setCenter((10, -171))", "Map.setCenter((10, -171))"};
    QTest::newRow("no centre of no coordinates")
        << Operation([](M &m) { m.setMapCenter(std::nan(""), 10); }) << QStringList{};
    QTest::newRow("zoom") << Operation([](M &m) { m.setCurrentZoom(7); })
                          << QStringList{"Map.setZoom(7)"};
    // Levels are limited to 0 to 20 before they are sent: 25 goes out as 20, and -3 in the next
    // row as 0.
    QTest::newRow("zoom above 20")
        << Operation([](M &m) { m.setCurrentZoom(25); }) << QStringList{"Map.setZoom(20)"};
    QTest::newRow("zoom below 0") << Operation([](M &m) { m.setCurrentZoom(-3); })
                                  << QStringList{"Map.setZoom(0)"};
    QTest::newRow("read zoom") << Operation([](M &m) { m.getCurrentMapZoom(); })
                               << QStringList{"Map.getZoom()"};
    QTest::newRow("pan") << Operation([](M &m) { m.panMap(-10, 5); })
                         << QStringList{"Map.panBy(-10, 5)"};
    // Six significant digits apply here too, counted over the whole number: 45.123456 leaves four
    // decimals, 45.1235.
    QTest::newRow("to pixels") << Operation([](M &m) {
      m.getPixelPosOnScreenForLatLng(45.123456, 7);
    }) << QStringList{"Projection.fromLatLngToContainerPixel((45.1235, 7))"};
    QTest::newRow("to latitude/longitude")
        << Operation([](M &m) { m.getLatLngForPixelPosOnScreen(-3, 512); })
        << QStringList{"Projection.fromContainerPixelToLatLng((-3, 512))"};
    // A Coord holds longitude in x and latitude in y, the reverse of the order the page uses:
    // Coord(10, 50, 3) becomes (50, 10), and z is dropped. The centre is the mean of the corners,
    // (50 + 40) / 2 = 45 and (10 + 20) / 2 = 15.
    QTest::newRow("corner bounds, nw first")
        << Operation([](M &m) { m.setMapBounds(dov::Coord(10, 50, 3), dov::Coord(20, 40, 4)); })
        << QStringList{"LatLngBounds()", "LatLngBounds.extend((50, 10))",
                       "LatLngBounds.extend((40, 20))", "Map.setCenter((45, 15))",
                       "Map.fitBounds([(50, 10) (40, 20)])"};
    // Two whole turns are taken off each longitude: 730 - 720 = 10 and 750 - 720 = 30. The centre
    // is then worked out from the reduced values, (10 + 30) / 2 = 20.
    QTest::newRow("far-off corner bounds by whole turns")
        << Operation([](M &m) { m.setMapBounds(dov::Coord(730, 50), dov::Coord(750, 40)); })
        << QStringList{"LatLngBounds()", "LatLngBounds.extend((50, 10))",
                       "LatLngBounds.extend((40, 30))", "Map.setCenter((45, 20))",
                       "Map.fitBounds([(50, 10) (40, 30)])"};
    // One NaN among the four numbers is enough to drop the whole call; not even the empty
    // LatLngBounds is created.
    QTest::newRow("no bounds of corners that are not finite")
        << Operation([](M &m) { m.setMapBounds(dov::Coord(10, NAN), dov::Coord(20, 40)); })
        << QStringList{};
  }

  void statementsReachThePage() {
    QFETCH(Operation, operation);
    QFETCH(QStringList, calls);
    operation(*web->maps);
    QCOMPARE(web->takeLog(), calls);
  }

  void repliesAreReadByThePairRule() {
    // Values with a sign, a fraction and an exponent are placed in the fake, so the replies cover
    // the number forms the parser has to read.
    web->js("fake.southWest = [-33.8688, 151.2093]; fake.northEast = [1e-7, -0.5];"
            "fake.scale = 0.3;");
    web->maps->setMapCenter(48.8566, 2.3522);
    QCOMPARE(web->maps->getCurrentMapCenter(), LatLng(48.8566, 2.3522));
    QCOMPARE(web->maps->getMapCurrentSouthWestLatLng(), LatLng(-33.8688, 151.2093));
    QCOMPARE(web->maps->getMapCurrentNorthEastLatLng(), LatLng(1e-7, -0.5));
    // x = 256 + 7 * 0.3, y = 256 - 10 * 0.3, fractional pixels kept as floats.
    const dov::Coord pixel = web->maps->getPixelPosOnScreenForLatLng(10, 7);
    QCOMPARE(pixel.getX(), 258.1f);
    QCOMPARE(pixel.getY(), 253.0f);
    QCOMPARE(pixel.getZ(), 0.0f);
    // The way back from pixels: latitude (256 - 253) / 0.3 = 10 and longitude (259 - 256) / 0.3 =
    // 10. Dividing by 0.3 is not exact in binary, hence the fuzzy comparison.
    const LatLng latLng = web->maps->getLatLngForPixelPosOnScreen(259, 253);
    QCOMPARE(latLng.first, 10.0);
    QVERIFY(qFuzzyCompare(latLng.second, 10.0));
    web->js("fake.zoom = 13");
    QCOMPARE(web->maps->getCurrentMapZoom(), 13);
  }

  void worldWidth_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("width");
    // The width is the reply cut to a whole number, plus one: 8192.7 gives 8192 + 1, and -3.5
    // gives -3 + 1 = -2. A reply that is no finite number counts as 0, so the result is 1.
    QTest::newRow("whole pixels") << "8192" << 8193;
    QTest::newRow("fraction truncated") << "8192.7" << 8193;
    QTest::newRow("negative truncated toward zero") << "-3.5" << -2;
    QTest::newRow("numeric text") << "'256'" << 257;
    QTest::newRow("not a number") << "'wide'" << 1;
    QTest::newRow("no value") << "undefined" << 1;
    QTest::newRow("infinite") << "Infinity" << 1;
  }

  void worldWidth() {
    QFETCH(QString, reply);
    QFETCH(int, width);
    // The reply is pasted in as script source, so "'256'" with its inner quotes is a text and
    // "8192" a number.
    web->js(QStringLiteral("fake.worldWidth = %1").arg(reply));
    QCOMPARE(web->maps->getWorldWidth(), width);
  }

  void failureValues_data() {
    QTest::addColumn<QByteArray>("apiScript");
    QTest::addColumn<bool>("afterInit");
    QTest::newRow("before init") << WebMapHarness::fakeApi() << false;
    // Init still completes when the service script throws or is empty, so pageInit() alone does
    // not tell that the map works.
    QTest::newRow("service script failed to run")
        << QByteArray("throw new Error('service unavailable');") << true;
    QTest::newRow("service script empty") << QByteArray() << true;
  }

  void failureValues() {
    QFETCH(QByteArray, apiScript);
    QFETCH(bool, afterInit);
    WebMapHarness harness(apiScript);
    dov::ZelvaneMaps &maps = *harness.maps;
    if (afterInit) {
      QVERIFY(waitForInit(harness));
    } else {
      // Long enough for events to run, yet far below the 1500 ms that pass at the least before
      // init.
      QTest::qWait(100);
      QVERIFY(!maps.pageInit());
    }
    QCOMPARE(maps.getCurrentMapZoom(), 0);
    QCOMPARE(maps.getWorldWidth(), 1);
    QCOMPARE(maps.getCurrentMapCenter(), LatLng(0, 0));
    QCOMPARE(maps.getMapCurrentSouthWestLatLng(), LatLng(0, 0));
    QCOMPARE(maps.getMapCurrentNorthEastLatLng(), LatLng(0, 0));
    QCOMPARE(maps.getPixelPosOnScreenForLatLng(45, 5), dov::Coord(0, 0, 0));
    QCOMPARE(maps.getLatLngForPixelPosOnScreen(10, 10), LatLng(0, 0));
    // Statements whose result is ignored have no effect, and nothing breaks.
    maps.setMapCenter(1, 2);
    maps.setCurrentZoom(3);
    maps.panMap(4, 5);
    maps.setMapBounds(dov::Coord(1, 2), dov::Coord(3, 4));
    maps.switchToHybridView();
    maps.setGeocodingTimeout(300);
    // An arbitrary start value: a lookup that cannot be made returns an empty status and must
    // leave the caller's pair as it was.
    LatLng latLng(7, 8);
    QCOMPARE(maps.getLatLngForAddress(QStringLiteral("Bordeaux"), latLng, true), std::string());
    QCOMPARE(latLng, LatLng(7, 8));
    // None of the calls above may bring init forward or undo it.
    QCOMPARE(maps.pageInit(), afterInit);
  }

  void dragsPan_data() {
    QTest::addColumn<QVector<QPoint>>("presses");
    QTest::addColumn<QVector<QPoint>>("moves");
    QTest::addColumn<QStringList>("calls");
    // The map is panned by the old position minus the new one: 100 - 110 = -10 and 100 - 95 = 5.
    QTest::newRow("press then move") << QVector<QPoint>{{100, 100}} << QVector<QPoint>{{110, 95}}
                                     << QStringList{"Map.panBy(-10, 5)"};
    // Each move is measured from the one before, not from the press: (5, 5) to (3, 8) gives (2,
    // -3). A move to the same place is still sent, as (0, 0).
    QTest::newRow("moves follow each other")
        << QVector<QPoint>{{0, 0}} << QVector<QPoint>{{5, 5}, {3, 8}, {3, 8}}
        << QStringList{"Map.panBy(-5, -5)", "Map.panBy(2, -3)", "Map.panBy(0, 0)"};
    // Counted from the second press: 200 - 190 = 10 and 200 - 210 = -10.
    QTest::newRow("a new press restarts the drag")
        << QVector<QPoint>{{50, 50}, {200, 200}} << QVector<QPoint>{{190, 210}}
        << QStringList{"Map.panBy(10, -10)"};
  }

  void dragsPan() {
    QFETCH(QVector<QPoint>, presses);
    QFETCH(QVector<QPoint>, moves);
    QFETCH(QStringList, calls);
    dov::ZelvaneMaps &maps = *web->maps;
    for (const QPoint &press : presses) {
      sendMouse(maps, QEvent::MouseButtonPress, press, Qt::LeftButton);
      sendMouse(maps, QEvent::MouseButtonRelease, press, Qt::NoButton);
    }
    // Empties the log so that the comparison below sees the moves alone.
    web->takeLog();
    for (const QPoint &move : moves) {
      sendMouse(maps, QEvent::MouseMove, move, Qt::LeftButton);
    }
    QCOMPARE(web->takeLog(), calls);
  }

  // The pointer hovering over the view does not drag the map, but a drag starting later pans
  // from where the pointer last was.
  void movesWithoutButtonDoNotPan() {
    dov::ZelvaneMaps &maps = *web->maps;
    sendMouse(maps, QEvent::MouseMove, QPoint(30, 30), Qt::NoButton);
    web->takeLog();
    sendMouse(maps, QEvent::MouseMove, QPoint(40, 20), Qt::NoButton);
    QCOMPARE(web->takeLog(), QStringList{});
    // 40 - 45 = -5: the distance runs from the second hover position, although no button was down
    // there and no press came before.
    sendMouse(maps, QEvent::MouseMove, QPoint(45, 20), Qt::LeftButton);
    QCOMPARE(web->takeLog(), QStringList{"Map.panBy(-5, 0)"});
  }

  void wheelZooms_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("angleDelta");
    QTest::addColumn<int>("sent");
    // A notch is 120 units, and the division drops the fraction: -180 / 120 gives -1, so 5 becomes
    // 4, and -119 gives 0. The limits apply to the sum: 19 + 3 = 22 is sent as 20, and 1 - 4 = -3
    // as 0.
    QTest::newRow("one notch in") << 5 << QPoint(0, 120) << 6;
    QTest::newRow("two notches out") << 5 << QPoint(0, -240) << 3;
    QTest::newRow("half a notch sends the current level") << 5 << QPoint(0, 60) << 5;
    QTest::newRow("below a notch, truncated toward zero") << 5 << QPoint(0, -119) << 5;
    QTest::newRow("one and a half notches") << 5 << QPoint(0, -180) << 4;
    QTest::newRow("clamped at 20") << 19 << QPoint(0, 360) << 20;
    QTest::newRow("clamped at 0") << 1 << QPoint(0, -480) << 0;
    QTest::newRow("horizontal wheel") << 5 << QPoint(240, 0) << 7;
  }

  void wheelZooms() {
    QFETCH(int, zoom);
    QFETCH(QPoint, angleDelta);
    QFETCH(int, sent);
    web->js(QStringLiteral("fake.zoom = %1").arg(zoom));
    const QPointF pos(100, 100);
    QWheelEvent event(pos, web->maps->mapToGlobal(pos.toPoint()), QPoint(), angleDelta,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(web->maps.get(), &event);
    // The level is read from the page right before it is set, so a zoom changed behind the
    // widget's back is the starting point.
    QCOMPARE(web->takeLog(), QStringList({QStringLiteral("Map.getZoom()"),
                                          QStringLiteral("Map.setZoom(%1)").arg(sent)}));
    // The wheel must not scroll the page as well.
    QCOMPARE(web->js("document.body.scrollTop").toInt(), 0);
  }

  void graphBounds_data() {
    QTest::addColumn<QVector<unsigned>>("ids");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("mapBounds");
    // Nodes 0..3 exist in the graph, node 2 was deleted, node 9 never existed.
    QTest::newRow("empty table leaves the map") << QVector<unsigned>{} << QStringList{} << "";
    // The table is a std::map, so its order is that of the nodes, whatever order the ids were
    // added in. The centre is the mean of the points: (10 + 11 + 13) / 3 = 11.33 and (100 + 101 +
    // 103) / 3 = 101.33.
    QTest::newRow("nodes in ascending order")
        << QVector<unsigned>{3, 0, 1}
        << QStringList{"LatLngBounds()",
                       "LatLngBounds.extend((10, 100))",
                       "LatLngBounds.extend((11, 101))",
                       "LatLngBounds.extend((13, 103))",
                       "Map.setCenter((11.333333333333334, 101.33333333333333))",
                       "Map.fitBounds([(10, 100) (11, 101) (13, 103)])"}
        << "(10, 100),(11, 101),(13, 103)";
    QTest::newRow("nodes outside the graph skipped")
        << QVector<unsigned>{2, 1, 9}
        << QStringList{"LatLngBounds()", "LatLngBounds.extend((11, 101))",
                       "Map.setCenter((11, 101))", "Map.fitBounds([(11, 101)])"}
        << "(11, 101)";
    // Unlike an empty table, a table whose nodes are all outside the graph still moves the map:
    // the centre falls back to (0, 0) and the bounds are empty.
    QTest::newRow("no node in the graph fits the empty array")
        << QVector<unsigned>{2, 9}
        << QStringList{"LatLngBounds()", "Map.setCenter((0, 0))", "Map.fitBounds([])"} << "";
  }

  void graphBounds() {
    QFETCH(QVector<unsigned>, ids);
    QFETCH(QStringList, calls);
    QFETCH(QString, mapBounds);
    dov::Graph graph;
    graph.addNodes(4);
    graph.delNode(dov::node(2));
    std::map<dov::node, LatLng> table;
    for (unsigned id : ids) {
      // The location tells the node: node 3 lies at (13, 103).
      table[dov::node(id)] = LatLng(10 + id, 100 + id);
    }
    // A value left from an earlier call must not survive. The row with the empty table expects the
    // array emptied too, even though no map call is made.
    web->js("mapBounds = ['left over'];");
    web->maps->setMapBounds(&graph, table);
    QCOMPARE(web->takeLog(), calls);
    QCOMPARE(web->js("mapBounds.join()").toString(), mapBounds);
  }
};

QTEST_MAIN(TestZelvaneMaps)
#include "tst_ZelvaneMaps.moc"
