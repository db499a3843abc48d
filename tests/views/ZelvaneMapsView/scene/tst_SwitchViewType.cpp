/*
 * Drives one 800 by 600 map view through its display modes, by name or through the combo box, and
 * checks what it draws and what the web map reports. The main yardstick is the map plane: a pixel
 * is turned into latitude and longitude by the web map, then into a plane point, and compared with
 * what the OpenGL camera shows at that pixel. The cases share one harness, graph and coordinate
 * table, set up in initTestCase. They run in declaration order and start from the mode and region
 * the case before left, so moving one can change what another begins with.
 */
#include <QComboBox>
#include <QtTest>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"

namespace {

// Counts the notification batches an observable delivers.
class BatchCounter : public dov::Observer {
public:
  // Adds one for a whole delivery, however many events it carries, so the count tells whether
  // changes were held and sent together.
  void treatEvents(const std::vector<dov::Event> &) override { ++batches; }
  int batches = 0;
};

using LatLng = std::pair<double, double>;

// The tolerance is an absolute distance. Callers that want a relative one scale it by the norm of
// the expected point.
bool near(const dov::Coord &a, const dov::Coord &b, float tolerance) {
  return (a - b).norm() <= tolerance;
}

} // namespace

// The display-mode switch: what each mode shows, the node positions and sizes it writes, the
// camera it fits, and the region carried back to the web map.
class TestSwitchViewType : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> scene;
  dov::node paris, lyon, nowhere;
  dov::edge parisLyon, lyonNowhere;

  dov::ZelvaneMapsGraphicsView *view() { return scene->graphicsView; }
  dov::ZelvaneMaps *map() { return scene->map(); }
  // Looked up afresh at each call through the layer "Main", which exists only while a graph is
  // attached, so this must not be called before initTestCase has set the graph.
  dov::Camera &camera() {
    return view()->getGlMainWidget()->getScene()->getLayer("Main")->getCamera();
  }
  // Asks the web page itself, so a mode the view has recorded but not passed on to the page is
  // noticed.
  QString mapTypeId() { return scene->js(QStringLiteral("map.getMapTypeId()")).toString(); }
  void choose(const QString &mode) { scene->view.viewTypeChanged(mode); }

  // The point of the map plane the camera shows at a pixel of the view.
  dov::Coord shownAt(int x, int y) { return camera().screenTo3DWorld(dov::Coord(x, y, 0)); }

  dov::Coord mapPlaneAtPixel(int x, int y) {
    const LatLng latLng = map()->getLatLngForPixelPosOnScreen(x, y);
    return dov::mapPlanePoint(latLng.first, latLng.second);
  }

  // The camera shows over each pixel the point the map shows there.
  void checkCameraFollowsMap() {
    // Two opposite corners pin down position and scale, and a third pixel off the diagonal between
    // them checks a point inside the view.
    for (const QPoint &pixel : {QPoint(0, 0), QPoint(800, 600), QPoint(123, 456)}) {
      const dov::Coord expected = mapPlaneAtPixel(pixel.x(), pixel.y());
      // The tolerance is a thousandth of the point's distance from the origin plus a small
      // constant, so a point near the origin need not match exactly: a norm of 50 allows 0.051. A
      // failure here leaves only this helper. The calling case runs on, though it is still
      // reported as failed.
      QVERIFY2(near(shownAt(pixel.x(), pixel.y()), expected, 1e-3f * expected.norm() + 1e-3f),
               qPrintable(QStringLiteral("pixel (%1, %2)").arg(pixel.x()).arg(pixel.y())));
    }
  }

private slots:
  void initTestCase() {
    scene.reset(new GeoSceneHarness(800, 600));
    QVERIFY(scene->exposed());
    dov::Graph &graph = scene->graph;
    paris = graph.addNode();
    lyon = graph.addNode();
    nowhere = graph.addNode();
    parisLyon = graph.addEdge(paris, lyon);
    lyonNowhere = graph.addEdge(lyon, nowhere);
    // Only two nodes get a size of their own. sizesAreCopiedIntoThePropertyDrawnWith later relies
    // on these values.
    auto *sizes = graph.getProperty<dov::SizeProperty>("viewSize");
    sizes->setNodeValue(paris, dov::Size(2, 3, 4));
    sizes->setNodeValue(lyon, dov::Size(5, 6, 7));
    scene->view.setGraph(&graph);
    // Located by hand: the graph has no coordinate properties, "nowhere" has no entry.
    view()->setNodeLatLng({{paris, {48.8566, 2.3522}}, {lyon, {45.764, 4.8357}}});
    map()->setCurrentZoom(5);
    map()->setMapCenter(46.5, 3.0);
  }

  void cleanupTestCase() { scene.reset(); }

  void sameModeAgainRecomputesEverything() {
    choose("RoadMap");
    dov::LayoutProperty *layout = view()->getGeoLayout();
    QCOMPARE(layout->getNodeValue(paris), dov::mapPlanePoint(48.8566, 2.3522));
    QCOMPARE(layout->getNodeValue(lyon), dov::mapPlanePoint(45.764, 4.8357));
    // Without coordinates: latitude 0, longitude 0.
    QCOMPARE(layout->getNodeValue(nowhere), dov::Coord(0, 0, 0));
    checkCameraFollowsMap();

    // Spoils one node position and the camera, so the checks below pass only if choosing the mode
    // already shown writes both again.
    layout->setNodeValue(paris, dov::Coord(1, 1, 1));
    camera().setEyes(dov::Coord(5, 5, 5));
    QComboBox *combo = view()->getViewTypeComboBox();
    // Entry 0 repeats the current mode and entry 1 is the separator, so the modes start at 2, the
    // road map. The index moves from 0 to 2 even though the mode stays the same, and it must be
    // back at 0 afterwards.
    combo->setCurrentIndex(2);
    QCOMPARE(scene->view.viewType(), dov::ZelvaneMapsView::ZelvaneRoadMap);
    QCOMPARE(layout->getNodeValue(paris), dov::mapPlanePoint(48.8566, 2.3522));
    checkCameraFollowsMap();
    // The current mode, the separator and six modes.
    QCOMPARE(combo->count(), 8);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->itemText(0), QStringLiteral("RoadMap"));
    QCOMPARE(mapTypeId(), QStringLiteral("roadmap"));
  }

  void anotherWebMapModeKeepsTheRegion() {
    // Taken before the switch as the expected values. The centre is compared as a pair, hence
    // exactly, without the tolerance QCOMPARE gives plain doubles.
    const int zoom = map()->getCurrentMapZoom();
    const LatLng centre = map()->getCurrentMapCenter();
    view()->getViewTypeComboBox()->setCurrentIndex(3);
    QCOMPARE(scene->view.viewType(), dov::ZelvaneMapsView::ZelvaneSatellite);
    QCOMPARE(view()->getViewTypeComboBox()->itemText(0), QStringLiteral("Satellite"));
    QCOMPARE(mapTypeId(), QStringLiteral("satellite"));
    QCOMPARE(map()->getCurrentMapZoom(), zoom);
    QCOMPARE(map()->getCurrentMapCenter(), centre);
    QVERIFY(map()->isVisible());
    checkCameraFollowsMap();
    choose("Terrain");
    QCOMPARE(mapTypeId(), QStringLiteral("terrain"));
    choose("Hybrid");
    QCOMPARE(mapTypeId(), QStringLiteral("hybrid"));
    QCOMPARE(scene->view.viewType(), dov::ZelvaneMapsView::ZelvaneHybrid);
  }

  void polygonModeShowsTheRegionTheMapShowed() {
    choose("RoadMap");
    // Both corners are read while the web map is still the mode shown. After the switch they are
    // what the free camera has to reproduce.
    const dov::Coord topLeft = mapPlaneAtPixel(0, 0);
    const dov::Coord bottomRight = mapPlaneAtPixel(800, 600);
    const int zoom = map()->getCurrentMapZoom();
    choose("Polygon");
    QCOMPARE(scene->view.viewType(), dov::ZelvaneMapsView::Polygon);
    QVERIFY(!map()->isVisible());
    QVERIFY(!view()->getPlanisphereEntity()->isVisible());
    QVERIFY(near(shownAt(0, 0), topLeft, 1e-3f * topLeft.norm()));
    QVERIFY(near(shownAt(800, 600), bottomRight, 1e-3f * bottomRight.norm()));
    // Repaints leave the camera to the navigation in this mode.
    const dov::Camera before = camera();
    // Forces a repaint. The camera must come out equal to the copy, or a user's panning and
    // zooming would be undone by the next frame.
    scene->grabFrame();
    QVERIFY(camera() == before);
    QCOMPARE(view()->getGeoLayout()->getNodeValue(lyon), dov::mapPlanePoint(45.764, 4.8357));
    QCOMPARE(map()->getCurrentMapZoom(), zoom);
  }

  void backToTheWebMapTakesTheRegionOver_data() {
    QTest::addColumn<double>("magnification");
    QTest::addColumn<int>("levelsDeeper");
    // The region the map showed: the map comes back to its zoom level.
    QTest::newRow("region as taken") << 1.0 << 0;
    // A factor of 1.001 is about 0.0014 of a zoom level, since a level doubles the scale. Such a
    // rounding difference must not tip the map to another level.
    QTest::newRow("a hair smaller") << 1.001 << 0;
    // Half a level deeper: the whole level below fits, and the map zooms in once from there.
    QTest::newRow("zoomed in 1.5 times") << 1.5 << 1;
  }

  void backToTheWebMapTakesTheRegionOver() {
    QFETCH(double, magnification);
    QFETCH(int, levelsDeeper);
    choose("RoadMap");
    // Set again for each data row, because the row before may have left the map one level deeper
    // and further east.
    map()->setCurrentZoom(5);
    map()->setMapCenter(46.5, 3.0);
    choose("Polygon");
    const LatLng centre = map()->getCurrentMapCenter();
    // The polygon mode shows a region a little east of the map's, magnified.
    dov::Camera &polygonCamera = camera();
    // Four plane units to the east are two degrees of longitude, which is the shift expected of
    // the web map's centre below.
    const dov::Coord centreOnPlane = polygonCamera.getCenter() + dov::Coord(4, 0, 0);
    // Taken before the centre moves, as it is the offset from the old centre to the eye. Dividing
    // it by the magnification keeps the viewing direction and brings the eye nearer: 1.5 leaves
    // two thirds of the distance.
    const dov::Coord towardsEye = polygonCamera.getEyes() - polygonCamera.getCenter();
    polygonCamera.setCenter(centreOnPlane);
    polygonCamera.setEyes(centreOnPlane + towardsEye / static_cast<float>(magnification));
    choose("RoadMap");
    QVERIFY(map()->isVisible());
    QCOMPARE(map()->getCurrentMapZoom(), 5 + levelsDeeper);
    const LatLng after = map()->getCurrentMapCenter();
    // With a centre at longitude 3 the map must come back at 5, give or take 0.05.
    QVERIFY2(std::fabs(after.second - (centre.second + 2)) < 0.05,
             qPrintable(QString::number(after.second)));
    QVERIFY2(std::fabs(after.first - centre.first) < 0.05, qPrintable(QString::number(after.first)));
    checkCameraFollowsMap();
  }

  void storedBendsReplaceEveryEdgesBends() {
    dov::LayoutProperty *layout = view()->getGeoLayout();
    const std::vector<dov::Coord> hand = {dov::Coord(1, 2, 0)};
    // A bend set by hand on an edge that never gets stored bends, to show when a switch keeps it
    // and when it clears it.
    layout->setEdgeValue(lyonNowhere, hand);
    // No stored bends at all: edges keep theirs.
    choose("RoadMap");
    QCOMPARE(layout->getEdgeValue(lyonNowhere), hand);

    view()->setEdgeBendsLatLng({{parisLyon, {{47.5, 3.5}, {46.5, 4.5}}}});
    choose("Polygon");
    QCOMPARE(layout->getEdgeValue(parisLyon),
             std::vector<dov::Coord>({dov::mapPlanePoint(47.5, 3.5), dov::mapPlanePoint(46.5, 4.5)}));
    // Once the table has an entry for one edge, an edge without an entry loses its bends instead
    // of keeping the old ones.
    QVERIFY(layout->getEdgeValue(lyonNowhere).empty());
    // Emptied again so that later switches leave the bends alone.
    view()->setEdgeBendsLatLng({});
    choose("RoadMap");
  }

  void sizesAreCopiedIntoThePropertyDrawnWith() {
    auto *sizes = new dov::SizeProperty(&scene->graph);
    view()->setGeoSizes(sizes);
    scene->graph.getProperty<dov::SizeProperty>("viewSize")->setNodeValue(paris, dov::Size(8, 8, 8));
    // Still the old size: the values were copied when the property was set, and a later change to
    // "viewSize" arrives only with the next switch.
    QCOMPARE(sizes->getNodeValue(paris), dov::Size(2, 3, 4));
    choose("RoadMap");
    QCOMPARE(sizes->getNodeValue(paris), dov::Size(8, 8, 8));
    QCOMPARE(sizes->getNodeValue(lyon), dov::Size(5, 6, 7));
    // The graph's own property goes back in before the private one is deleted, so the view is
    // never left drawing with a deleted property.
    view()->setGeoSizes(scene->graph.getProperty<dov::SizeProperty>("viewSize"));
    delete sizes;
  }

  void oneSwitchNotifiesOnce() {
    BatchCounter counter;
    // The switch places three nodes, yet the observer must get a single batch, neither one per
    // node nor none.
    view()->getGeoLayout()->addObserver(&counter);
    choose("Satellite");
    QCOMPARE(counter.batches, 1);
    view()->getGeoLayout()->removeObserver(&counter);
  }

  void anUnknownNameKeepsTheModeButShowsTheName() {
    choose("Satellite");
    // The first combo entry takes the text as given, while the mode and the web page stay on the
    // satellite map.
    choose("Moon");
    QCOMPARE(scene->view.viewType(), dov::ZelvaneMapsView::ZelvaneSatellite);
    QCOMPARE(view()->getViewTypeComboBox()->itemText(0), QStringLiteral("Moon"));
    QCOMPARE(mapTypeId(), QStringLiteral("satellite"));
    choose("RoadMap");
  }

  void theGlobeModeShowsTheGlobeAlone() {
    choose("Globe");
    QCOMPARE(scene->view.viewType(), dov::ZelvaneMapsView::Globe);
    QVERIFY(view()->getPlanisphereEntity()->isVisible());
    QVERIFY(!map()->isVisible());
    // Leaving the globe has to undo both changes: hide the sphere and show the web map again.
    choose("RoadMap");
    QVERIFY(!view()->getPlanisphereEntity()->isVisible());
    QVERIFY(map()->isVisible());
  }
};

// The widgets need the QApplication this macro creates. The moc output is included below because
// the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSwitchViewType)
#include "tst_SwitchViewType.moc"
