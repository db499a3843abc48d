#include <QtTest>
#include <cmath>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/EdgeShape.h"
#include "dovrel/ogl/graph/GlyphManager.h"
#include "views/ZelvaneMapsView/scene/GlobeCoordinates.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"

Q_DECLARE_METATYPE(dov::Coord)

namespace {

using LatLng = std::pair<double, double>;

bool near(const dov::Coord &a, const dov::Coord &b, float tolerance = 1e-3f) {
  return (a - b).norm() <= tolerance;
}

QByteArray text(const dov::Coord &c) {
  return QByteArray("(") + QByteArray::number(c.x) + ", " + QByteArray::number(c.y) + ", " +
         QByteArray::number(c.z) + ")";
}

struct Place {
  const char *name;
  LatLng latLng;
  dov::Coord onGlobe;
};

const float kCos45 = static_cast<float>(std::sqrt(0.5));
const LatLng kSuva(-18.14, 178.44);
const LatLng kApia(-13.83, -171.76);

// Where the globe puts a node of that latitude and longitude: north pole on +z, longitude 0 on
// +x, 90 degrees east on +y.
const Place kPlaces[] = {
    {"latitude 0, longitude 0", {0, 0}, {50, 0, 0}},
    {"north pole", {90, 0}, {0, 0, 50}},
    {"south pole", {-90, 0}, {0, 0, -50}},
    {"90 east", {0, 90}, {0, 50, 0}},
    {"90 west", {0, -90}, {0, -50, 0}},
    {"180", {0, 180}, {-50, 0, 0}},
    {"45 north, 45 east", {45, 45}, {25, 25, 50 * kCos45}},
    {"45 south, 135 west", {-45, -135}, {-25, -25, -50 * kCos45}},
};

} // namespace

// The globe mode: nodes on the sphere, edges arcing above it, sphere glyphs, the camera of the
// first and of later visits, and what leaving the globe gives back.
class TestGlobeMode : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> scene;
  std::vector<dov::node> placed;
  dov::node nowhere;
  dov::edge quarter, toNowhere, acrossTheDateLine;

  dov::ZelvaneMapsGraphicsView *view() { return scene->graphicsView; }
  dov::ZelvaneMaps *map() { return scene->map(); }
  dov::Camera &camera() {
    return view()->getGlMainWidget()->getScene()->getLayer("Main")->getCamera();
  }
  dov::LayoutProperty *layout() { return view()->getGeoLayout(); }
  void choose(const QString &mode) { scene->view.viewTypeChanged(mode); }
  dov::Coord onScreen(const dov::Coord &world) { return camera().worldTo2DViewport(world); }

private slots:
  void initTestCase() {
    scene.reset(new GeoSceneHarness(800, 600));
    QVERIFY(scene->exposed());
    dov::Graph &graph = scene->graph;
    std::map<dov::node, LatLng> table;
    for (const Place &place : kPlaces) {
      placed.push_back(graph.addNode());
      table[placed.back()] = place.latLng;
    }
    nowhere = graph.addNode();
    // Latitude 0 from longitude 0 to 90 east; the north pole to a node without coordinates; Suva
    // (Fiji) to Apia (Samoa), across longitude 180.
    quarter = graph.addEdge(placed[0], placed[3]);
    toNowhere = graph.addEdge(placed[1], nowhere);
    const dov::node suva = graph.addNode();
    const dov::node apia = graph.addNode();
    table[suva] = kSuva;
    table[apia] = kApia;
    acrossTheDateLine = graph.addEdge(suva, apia);
    graph.getProperty<dov::SizeProperty>("viewSize")->setNodeValue(placed[2], dov::Size(3, 4, 5));
    scene->view.setGraph(&graph);
    view()->setNodeLatLng(table);
    map()->setCurrentZoom(5);
    map()->setMapCenter(46.5, 3.0);
    choose("RoadMap");
  }

  void cleanupTestCase() { scene.reset(); }

  // Runs first: the first visit of the globe in this graphics view.
  void firstVisitShowsTheWholeGlobeFromLongitudeZeroNorthUp() {
    choose("Globe");
    QVERIFY(view()->getPlanisphereEntity()->isVisible());
    QVERIFY(!map()->isVisible());
    const dov::Camera &globe = camera();
    QCOMPARE(globe.getCenter(), dov::Coord(0, 0, 0));
    QCOMPARE(globe.getUp(), dov::Coord(0, 0, 1));
    QCOMPARE(globe.getEyes().y, 0.f);
    QCOMPARE(globe.getEyes().z, 0.f);
    // Far enough to see the arcs above the globe, not so far that it shrinks to a dot.
    QVERIFY2(globe.getEyes().x > 2 * dov::kGlobeArcRadius && globe.getEyes().x < 500,
             text(globe.getEyes()));
    const dov::Coord north = onScreen(dov::Coord(0, 0, 50));
    const dov::Coord south = onScreen(dov::Coord(0, 0, -50));
    const dov::Coord east = onScreen(dov::Coord(0, 50, 0));
    const dov::Coord west = onScreen(dov::Coord(0, -50, 0));
    QVERIFY(north.y < south.y);
    QVERIFY(west.x < east.x);
    // The globe whole in the view, about centred.
    for (const dov::Coord &rim : {north, south, east, west}) {
      QVERIFY2(rim.x > 0 && rim.x < 800 && rim.y > 0 && rim.y < 600, text(rim));
    }
    const dov::Coord facing = onScreen(dov::Coord(50, 0, 0));
    QVERIFY2(std::fabs(facing.x - 400) < 0.5f && std::fabs(facing.y - 300) < 0.5f, text(facing));
    choose("RoadMap");
  }

  void nodesSitOnTheirPlaces_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<dov::Coord>("expected");
    for (int i = 0; i < int(std::size(kPlaces)); ++i) {
      QTest::newRow(kPlaces[i].name) << i << kPlaces[i].onGlobe;
    }
  }

  void nodesSitOnTheirPlaces() {
    QFETCH(int, index);
    QFETCH(dov::Coord, expected);
    choose("Globe");
    const dov::Coord position = layout()->getNodeValue(placed[index]);
    QVERIFY2(near(position, expected), text(position));
    const LatLng &latLng = kPlaces[index].latLng;
    QVERIFY(near(dov::globePoint(latLng.first, latLng.second, 50), expected));
  }

  void aNodeWithoutCoordinatesHidesInsideAndSizesAreCopied() {
    choose("Globe");
    QCOMPARE(layout()->getNodeValue(nowhere), dov::Coord(0, 0, 0));
    QCOMPARE(view()->getGeoSizes()->getNodeValue(placed[2]), dov::Size(3, 4, 5));
  }

  void edgesArcAboveTheGlobe() {
    choose("Globe");
    const float c30 = static_cast<float>(std::cos(M_PI / 6));
    const std::vector<dov::Coord> bends = layout()->getEdgeValue(quarter);
    QCOMPARE(bends.size(), size_t(2));
    QVERIFY2(near(bends[0], dov::Coord(75 * c30, 37.5f, 0)), text(bends[0]));
    QVERIFY2(near(bends[1], dov::Coord(37.5f, 75 * c30, 0)), text(bends[1]));
    // The end without coordinates counts as latitude 0, longitude 0: the arc comes down from the
    // north pole along longitude 0.
    const std::vector<dov::Coord> fromPole = layout()->getEdgeValue(toNowhere);
    QCOMPARE(fromPole.size(), size_t(2));
    QVERIFY2(near(fromPole[0], dov::Coord(75 * 0.5f, 0, 75 * c30)), text(fromPole[0]));
    // Across longitude 180 the arc takes the short way over the Pacific: every bend's longitude,
    // counted eastwards from Suva, lies within 10 degrees of the 9.8 degrees to Apia (the long way
    // round passed over Africa).
    const std::vector<dov::Coord> shortWay = layout()->getEdgeValue(acrossTheDateLine);
    const double eastOfApia = kApia.second + 360 - kSuva.second;
    for (const dov::Coord &bend : shortWay) {
      const double longitude = std::atan2(bend.y, bend.x) * 180 / M_PI;
      const double eastOfSuva = std::remainder(longitude - kSuva.second, 360);
      QVERIFY2(eastOfSuva > -10 && eastOfSuva < eastOfApia + 10, text(bend));
    }

    // The drawn line runs from node to node through the bends; between two bends the smooth curve
    // rises a little above them (a quarter of a great circle: 77 against 75).
    for (dov::edge e : scene->graph.edges()) {
      const std::vector<dov::Coord> edgeBends = layout()->getEdgeValue(e);
      QCOMPARE(edgeBends.size(), size_t(2));
      for (const dov::Coord &bend : edgeBends) {
        QVERIFY(std::fabs(bend.norm() - dov::kGlobeArcRadius) < 1e-3f);
      }
      std::vector<dov::Coord> points = {layout()->getNodeValue(scene->graph.source(e))};
      points.insert(points.end(), edgeBends.begin(), edgeBends.end());
      points.push_back(layout()->getNodeValue(scene->graph.target(e)));
      const std::vector<dov::Coord> line =
          dov::EdgeShape::curvePoints(view()->getGeoShape()->getEdgeValue(e), points);
      QCOMPARE(line.front(), points.front());
      QCOMPARE(line.back(), points.back());
      float highest = 0;
      for (const dov::Coord &p : line) {
        highest = std::max(highest, p.norm());
      }
      QVERIFY2(highest >= dov::kGlobeArcRadius - 1e-3f && highest < dov::kGlobeArcRadius * 1.05f,
               qPrintable(QString::number(e.id) + ": " + QString::number(highest)));
    }
  }

  void nodesAreSpheresOnTheGlobeAndStaySo() {
    choose("RoadMap");
    dov::IntegerProperty *shapes = view()->getGeoShape();
    shapes->setAllNodeValue(dov::GlyphManager::Circle);
    shapes->setNodeValue(placed[1], dov::GlyphManager::Square);
    shapes->setAllEdgeValue(dov::EdgeShape::Polyline);
    choose("Globe");
    QCOMPARE(dov::GlyphManager::getInst().glyphId("3D - Sphere"), int(dov::GlyphManager::Sphere));
    for (dov::node n : scene->graph.nodes()) {
      QCOMPARE(shapes->getNodeValue(n), int(dov::GlyphManager::Sphere));
    }
    for (dov::edge e : scene->graph.edges()) {
      QCOMPARE(shapes->getEdgeValue(e), int(dov::EdgeShape::CurveThroughBends));
    }
    // Leaving the globe gives back positions, not shapes.
    choose("Polygon");
    QCOMPARE(shapes->getNodeValue(placed[0]), int(dov::GlyphManager::Sphere));
    QCOMPARE(shapes->getNodeValue(placed[1]), int(dov::GlyphManager::Sphere));
    QCOMPARE(shapes->getEdgeValue(quarter), int(dov::EdgeShape::CurveThroughBends));
    choose("RoadMap");
  }

  void webMapToGlobeAndBackKeepsRegionAndPositions() {
    choose("RoadMap");
    map()->setCurrentZoom(5);
    map()->setMapCenter(46.5, 3.0);
    const std::vector<dov::Coord> hand = {dov::Coord(1, 2, 0)};
    layout()->setEdgeValue(quarter, hand);
    const int zoom = map()->getCurrentMapZoom();
    const LatLng centre = map()->getCurrentMapCenter();
    const LatLng topLeft = map()->getLatLngForPixelPosOnScreen(0, 0);

    choose("Globe");
    // The user turns the globe before leaving it.
    camera().setEyes(dov::Coord(0, 300, 0));
    choose("RoadMap");
    QVERIFY(map()->isVisible());
    QCOMPARE(map()->getCurrentMapZoom(), zoom);
    QCOMPARE(map()->getCurrentMapCenter(), centre);
    QCOMPARE(map()->getLatLngForPixelPosOnScreen(0, 0), topLeft);
    for (int i = 0; i < int(std::size(kPlaces)); ++i) {
      const LatLng &latLng = kPlaces[i].latLng;
      QCOMPARE(layout()->getNodeValue(placed[i]), dov::mapPlanePoint(latLng.first, latLng.second));
    }
    QCOMPARE(layout()->getEdgeValue(quarter), hand);
    // The camera follows the map again: the map's centre is in the middle of the view.
    const dov::Coord middle = camera().screenTo3DWorld(dov::Coord(400, 300, 0));
    QVERIFY2(near(middle, dov::mapPlanePoint(centre.first, centre.second), 0.05f), text(middle));
  }

  void laterVisitsResumeWhereTheGlobeWasLeft() {
    choose("Globe");
    dov::Camera &turned = camera();
    turned.setEyes(dov::Coord(0, -120, 160));
    turned.setUp(dov::Coord(0, 0.8f, 0.6f));
    turned.setZoomFactor(0.9);
    turned.setSceneRadius(77);
    choose("Polygon");
    QCOMPARE(camera().getUp(), dov::Coord(0, 1, 0));
    choose("Globe");
    QCOMPARE(camera().getEyes(), dov::Coord(0, -120, 160));
    QCOMPARE(camera().getCenter(), dov::Coord(0, 0, 0));
    QCOMPARE(camera().getUp(), dov::Coord(0, 0.8f, 0.6f));
    QCOMPARE(camera().getZoomFactor(), 0.9);
    QCOMPARE(camera().getSceneRadius(), 77.0);
    // Choosing the globe again while it is shown keeps the camera too.
    choose("Globe");
    QCOMPARE(camera().getEyes(), dov::Coord(0, -120, 160));
    choose("RoadMap");
  }

  void anotherGraphWhileOnTheGlobeLeavesTheFirstAsItWas() {
    choose("RoadMap");
    const dov::Coord onMap = layout()->getNodeValue(placed[0]);
    choose("Globe");
    dov::Graph other;
    const dov::node alone = other.addNode();
    view()->setGraph(&other);
    QCOMPARE(scene->graph.getProperty<dov::LayoutProperty>("viewLayout")->getNodeValue(placed[0]),
             onMap);
    QCOMPARE(scene->graph.getProperty<dov::IntegerProperty>("viewShape")->getNodeValue(placed[0]),
             int(dov::GlyphManager::Sphere));
    view()->setNodeLatLng({{alone, {0, 90}}});
    choose("Globe");
    QVERIFY(near(view()->getGeoLayout()->getNodeValue(alone), dov::Coord(0, 50, 0)));
    choose("RoadMap");
    QCOMPARE(view()->getGeoLayout()->getNodeValue(alone), dov::mapPlanePoint(0, 90));
    view()->setGraph(&scene->graph);
  }

  void getAngleGivesTheGlobesAngles_data() {
    QTest::addColumn<dov::Coord>("coord");
    QTest::addColumn<float>("theta");
    QTest::addColumn<float>("phi");
    QTest::newRow("equator, 0") << dov::Coord(0, 0) << 0.f << float(M_PI / 2);
    QTest::newRow("north pole") << dov::Coord(1, float(M_PI / 2)) << 1.f << 0.f;
    QTest::newRow("west, south") << dov::Coord(-2, -0.5f) << -2.f << float(M_PI / 2 + 0.5);
    QTest::newRow("beyond pi") << dov::Coord(4, 0) << float(4 + 2 * M_PI) << float(M_PI / 2);
  }

  void getAngleGivesTheGlobesAngles() {
    QFETCH(dov::Coord, coord);
    QFETCH(float, theta);
    QFETCH(float, phi);
    float gotTheta = -1, gotPhi = -1;
    dov::getAngle(coord, gotTheta, gotPhi);
    QVERIFY(std::fabs(gotTheta - theta) < 1e-6f);
    QVERIFY(std::fabs(gotPhi - phi) < 1e-6f);
  }
};

QTEST_MAIN(TestGlobeMode)
#include "tst_GlobeMode.moc"
