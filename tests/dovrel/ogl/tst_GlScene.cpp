// Scene bookkeeping: composites and layers owning their entities, camera text round trips and
// malformed texts, and picking of polygons and spheres through the widget.

#include "OglTestSupport.h"

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"
#include "dovrel/ogl/GlSphere.h"

using dov::BoundingBox;
using dov::Camera;
using dov::Color;
using dov::Coord;

// Exercises the scene's bookkeeping without comparing pictures. Entities that count their own
// destruction show who owns what in composites, and layers are replaced, given cameras and
// cleared. Cameras are written to text and read into a second scene that has layers of the same
// names, while damaged texts are applied to a scene whose camera must then be unchanged. Picking
// runs through a shown widget with a view of 10 pixels per world unit, so that expected hits can
// be worked out from the shapes' coordinates.
class TestGlScene : public QObject {
  Q_OBJECT

private slots:
  void compositeOwnsNamesAndForgetsDeletedEntities();
  void layersReplaceAndCameraOwnership();
  void cameraTextRoundTrips();
  void malformedCameraTextIsIgnored_data();
  void malformedCameraTextIsIgnored();
  void pickingIsExactForPolygonsAndSpheres();
};

namespace {

// The counter is borrowed and incremented in the destructor, so it must outlive the entity.
struct Counted : dov::GlSimpleEntity {
  explicit Counted(int *deaths) : deaths(deaths) {}
  ~Counted() override { ++*deaths; }
  void draw(float, Camera *) override {}
  int *deaths;
};

} // namespace

void TestGlScene::compositeOwnsNamesAndForgetsDeletedEntities() {
  int deaths = 0;
  auto *composite = new dov::GlComposite();
  auto *b = new Counted(&deaths);
  auto *a = new Counted(&deaths);
  composite->addGlEntity(b, "b");
  composite->addGlEntity(a, "a");
  QCOMPARE(composite->getGlEntities().begin()->first, std::string("a"));
  // The two views differ in order: the map is sorted by name and starts with "a", whereas the
  // sorted list keeps the order of insertion and starts with b.
  QCOMPARE(composite->getSortedEntities().front(), b);
  QCOMPARE(composite->findKey(a), std::string("a"));
  // An entity that is not in the composite yields an empty name rather than an error.
  QCOMPARE(composite->findKey(nullptr), std::string());
  QCOMPARE(a->getParent(), composite);
  // Deleting an entity from outside leaves no dangling entry behind.
  delete a;
  QCOMPARE(composite->findGlEntity("a"), nullptr);
  QCOMPARE(composite->getSortedEntities().size(), std::size_t(1));
  // A name taken again replaces, and deletes, the owned entity.
  composite->addGlEntity(new Counted(&deaths), "b");
  // One death comes from the explicit delete of a, the second from replacing the first "b".
  QCOMPARE(deaths, 2);
  delete composite;
  QCOMPARE(deaths, 3);

  // With false the composite does not own its entities, which lets it hold one that lives on the
  // stack.
  dov::GlComposite borrowing(false);
  Counted kept(&deaths);
  borrowing.addGlEntity(&kept, "kept");
  // The entity is destroyed before the composite, being declared later, so it is detached first.
  borrowing.reset(false);
  QCOMPARE(kept.getParent(), nullptr);
}

void TestGlScene::layersReplaceAndCameraOwnership() {
  dov::GlScene scene;
  dov::GlLayer *first = scene.createLayer("Main");
  scene.createLayer("Top");
  QCOMPARE(first->getCamera().getScene(), &scene);
  // Sceneless cameras take the layer's scene; shared cameras stay the caller's.
  first->setCamera(new Camera(nullptr, Coord(1, 2, 3), Coord(1, 2, 13), Coord(0, 1, 0)));
  QCOMPARE(first->getCamera().getScene(), &scene);
  Camera shared(nullptr, false);
  scene.getLayer("Top")->setSharedCamera(&shared);
  QCOMPARE(&scene.getLayer("Top")->getCamera(), &shared);
  QVERIFY(scene.getGlGraphComposite() == nullptr);
  // Without a graph in the scene, the camera of "Main" serves as the graph camera.
  QCOMPARE(&scene.getGraphCamera(), &first->getCamera());
  // Reusing a name replaces the layer in its old position, so the list stays at two entries with
  // "Main" in front. The pointer in first must not be used after this.
  dov::GlLayer *again = scene.createLayer("Main");
  QCOMPARE(scene.getLayersList().size(), std::size_t(2));
  QCOMPARE(scene.getLayersList().front().second, again);
  scene.clearLayersList();
  QVERIFY(scene.getLayersList().empty());
  // The shared camera was built without a scene; it got this one from setSharedCamera() and
  // outlives the layer that used it.
  QCOMPARE(shared.getScene(), &scene);
}

void TestGlScene::cameraTextRoundTrips() {
  dov::GlScene scene;
  // The fractions and the many digits of the zoom need a precise text: rounded to six significant
  // digits, 0.0123456789 would come back as 0.0123457 and fail the comparison.
  scene.createLayer("Main")->setCamera(new Camera(nullptr, Coord(20.25f, -3.5f, 0),
                                                  Coord(20.25f, -3.5f, 10), Coord(0, 1, 0),
                                                  0.0123456789, 10, false));
  // Quotes, ampersand and angle brackets must be escaped in the text, then restored exactly,
  // because the layer is found again by its name.
  scene.createLayer("with \"quotes\" & <marks>")
      ->setCamera(new Camera(nullptr, Coord(0, 0, 0), Coord(123.456f, 1e-7f, -4e6f),
                             Coord(0, 0, 1), 3, 75.5, true));
  const std::string text = scene.getXMLOnlyForCameras();

  dov::GlScene restored;
  // Reading the text does not create layers, so both must exist beforehand.
  restored.createLayer("Main");
  restored.createLayer("with \"quotes\" & <marks>");
  restored.setWithXML(text, nullptr);
  for (const auto &[name, layer] : scene.getLayersList()) {
    const Camera &original = layer->getCamera();
    const Camera &copy = restored.getLayer(name)->getCamera();
    QCOMPARE(copy.getCenter(), original.getCenter());
    QCOMPARE(copy.getEyes(), original.getEyes());
    QCOMPARE(copy.getUp(), original.getUp());
    QCOMPARE(copy.getZoomFactor(), original.getZoomFactor());
    QCOMPARE(copy.getSceneRadius(), original.getSceneRadius());
    QCOMPARE(copy.is3D(), original.is3D());
  }
}

void TestGlScene::malformedCameraTextIsIgnored_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("applied");
  const QString good = "center=\"1 2 3\" eyes=\"1 2 13\" up=\"0 1 0\" zoom=\"2\" radius=\"5\" d3=\"0\"";
  QTest::newRow("good") << QString("<cameras><layer name=\"Main\" %1/></cameras>").arg(good) << true;
  QTest::newRow("empty") << QString() << false;
  QTest::newRow("not XML") << QString("center 1 2 3; zoom 2") << false;
  // A complete layer takes effect even if the text breaks off later; the unfinished second one is
  // dropped.
  QTest::newRow("truncated after a good layer")
      << QString("<cameras><layer name=\"Main\" %1/><layer name=\"Main\" cen").arg(good) << true;
  QTest::newRow("unknown layer") << QString("<cameras><layer name=\"Nope\" %1/></cameras>").arg(good)
                                 << false;
  QString text = QString("<cameras><layer name=\"Main\" %1/></cameras>").arg(good);
  // replace() changes the string in place, so each row works on a fresh copy.
  QTest::newRow("missing eyes") << QString(text).replace("eyes=\"1 2 13\"", "") << false;
  // The quotes are part of the search text, which limits the change to the centre: the eyes, "1 2
  // 13", do not match.
  QTest::newRow("two numbers") << QString(text).replace("\"1 2 3\"", "\"1 2\"") << false;
  QTest::newRow("not a number") << QString(text).replace("\"1 2 3\"", "\"1 x 3\"") << false;
  // 1e999 is beyond the range of a double.
  QTest::newRow("overflow") << QString(text).replace("\"1 2 3\"", "\"1 1e999 3\"") << false;
  QTest::newRow("nan zoom") << QString(text).replace("zoom=\"2\"", "zoom=\"nan\"") << false;
  QTest::newRow("zero zoom") << QString(text).replace("zoom=\"2\"", "zoom=\"0\"") << false;
  QTest::newRow("negative radius") << QString(text).replace("radius=\"5\"", "radius=\"-5\"")
                                   << false;
  // With the eyes on the centre there is no viewing direction.
  QTest::newRow("eyes on centre") << QString(text).replace("\"1 2 13\"", "\"1 2 3\"") << false;
  QTest::newRow("zero up") << QString(text).replace("\"0 1 0\"", "\"0 0 0\"") << false;
  QTest::newRow("bad flag") << QString(text).replace("d3=\"0\"", "d3=\"yes\"") << false;
  // Expanded, the layer name would be five times ten letters; the camera of "Main" must stay as it
  // was.
  QTest::newRow("entity expansion")
      << QString("<!DOCTYPE c [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                 "<cameras><layer name=\"&b;\" %1/></cameras>").arg(good)
      << false;
}

void TestGlScene::malformedCameraTextIsIgnored() {
  QFETCH(QString, text);
  QFETCH(bool, applied);
  dov::GlScene scene;
  dov::GlLayer *layer = scene.createLayer("Main");
  // A copy, not a reference, or the comparison below would set the camera against itself.
  const Camera before = layer->getCamera();
  scene.setWithXML(text.toStdString(), nullptr);
  if (applied) {
    QCOMPARE(layer->getCamera().getCenter(), Coord(1, 2, 3));
    QCOMPARE(layer->getCamera().getZoomFactor(), 2.0);
    QVERIFY(!layer->getCamera().is3D());
  } else {
    // The whole camera is compared, so a rejected layer may not leave some of its values behind.
    QVERIFY(layer->getCamera() == before);
  }
}

void TestGlScene::pickingIsExactForPolygonsAndSpheres() {
  auto widget = ogltest::shownWidget(200, 200);
  QVERIFY(widget);
  dov::GlScene *scene = widget->getScene();
  dov::GlLayer *layer = scene->createLayer("Main");
  layer->setCamera(new Camera(scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5, 10,
                              false));
  // A diamond ring with a square hole, and a sphere in its bounding box's empty corner.
  auto *polygon = new dov::GlComplexPolygon(
      {{{0, -8}, {8, 0}, {0, 8}, {-8, 0}}, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}}, Color(9, 9, 9));
  auto *sphere = new dov::GlSphere(Coord(6, 6, 0), 1.5f, Color(1, 2, 3));
  auto *hidden = new dov::GlSphere(Coord(-6, 6, 0), 1.5f, Color(1, 2, 3));
  hidden->setVisible(false);
  dov::GlComposite *map = new dov::GlComposite();
  map->addGlEntity(polygon, "a diamond");
  layer->addGlEntity(map, "polygonMap");
  layer->addGlEntity(sphere, "sphere");
  layer->addGlEntity(hidden, "hidden");
  scene->setViewport(0, 0, 200, 200);
  // The fit comes after the viewport is set because it depends on its size: 20 units over 200
  // pixels.
  dov::GlSceneZoomAndPan(scene, BoundingBox(Coord(-10, -10, 0), Coord(10, 10, 0)), "Main", 1)
      .zoomAndPanAnimationStep(1);

  // Widget pixel of a world point: 10 pixels per unit, y down.
  auto pick = [&](float x, float y) {
    std::vector<dov::SelectedEntity> found;
    widget->pickGlEntities(int(100 + x * 10), int(100 - y * 10), found);
    return found;
  };
  const auto ring = pick(-5, 0.5f);
  QCOMPARE(ring.size(), std::size_t(1));
  QCOMPARE(ring[0].getEntityType(), dov::SelectedEntity::ENTITY_SELECTED);
  // Picking reports the polygon itself, not the composite around it, and findKey() on that
  // composite then gives its name.
  QCOMPARE(ring[0].getSimpleEntity(), polygon);
  QCOMPARE(map->findKey(ring[0].getSimpleEntity()), std::string("a diamond"));
  QVERIFY(pick(0.5f, 0.5f).empty());  // in the hole
  QVERIFY(pick(-6, -6).empty());      // in the bounding box, outside the diamond
  QVERIFY(pick(-6, 6).empty());       // hidden sphere
  // The distance from the centre is 0.8 * sqrt(2) = 1.13, within the radius of 1.5. The pick at
  // 7.3 is 1.84 away, though still inside the box.
  const auto ball = pick(6.8f, 6.8f);
  QCOMPARE(ball.size(), std::size_t(1));
  QCOMPARE(ball[0].getSimpleEntity(), sphere);
  QVERIFY(pick(7.3f, 7.3f).empty());  // inside the sphere's box, outside its disk

  // A rectangle across the hole's edge touches the ring; one inside the hole does not.
  std::vector<dov::SelectedEntity> found;
  // In world units this covers x from 1 to 3 and y from -0.5 to 0.5, across the hole's edge at x =
  // 2. The next rectangle spans -1 to 1 both ways and stays within the hole.
  QVERIFY(widget->pickGlEntities(110, 95, 20, 10, found));
  found.clear();
  QVERIFY(!widget->pickGlEntities(90, 90, 20, 20, found));
  // No graph here: nothing to pick as a node or edge.
  dov::SelectedEntity element;
  QVERIFY(!widget->pickNodesEdges(100, 100, element));
  // A failed pick leaves the element in its initial, unset state.
  QCOMPARE(element.getEntityType(), dov::SelectedEntity::UNKNOW_SELECTED);
}

QTEST_MAIN(TestGlScene)
#include "tst_GlScene.moc"
