// What the entities look like on screen: even-odd polygons, textured spheres, clearing rules, and
// what the level-of-detail calculator leaves out.

#include "OglTestSupport.h"

#include "dovrel/ogl/GlCPULODCalculator.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"
#include "dovrel/ogl/GlSphere.h"
#include "dovrel/ogl/GlTextureManager.h"

#include <QTemporaryDir>

using dov::BoundingBox;
using dov::Camera;
using dov::Color;
using dov::Coord;

class TestGlRendering : public QObject {
  Q_OBJECT

private slots:
  void polygonWithHoleUsesEvenOddRule();
  void texturedSphereShowsTextureTheRightWayRound();
  void sceneWithoutClearingKeepsColourUnderneath();
  void calculatorCullsWhatIsOffScreen();
};

namespace {

// A 200 x 200 scene in which one world unit is 10 pixels, (0, 0) in the middle, y up.
dov::GlLayer *unitScene(dov::GlMainWidget &widget) {
  dov::GlScene *scene = widget.getScene();
  scene->setBackgroundColor(Color(255, 255, 255));
  dov::GlLayer *layer = scene->createLayer("Main");
  layer->setCamera(new Camera(scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5, 10,
                              false));
  scene->setViewport(0, 0, 200, 200);
  dov::GlSceneZoomAndPan(scene, BoundingBox(Coord(-10, -10, 0), Coord(10, 10, 0)), "Main", 1)
      .zoomAndPanAnimationStep(1);
  return layer;
}

// Pixel of world point (x, y) in unitScene.
QPoint pixelOf(float x, float y) { return QPoint(int(100 + x * 10), int(100 - y * 10)); }

} // namespace

void TestGlRendering::polygonWithHoleUsesEvenOddRule() {
  auto widget = ogltest::shownWidget(200, 200);
  QVERIFY(widget);
  dov::GlLayer *layer = unitScene(*widget);
  // A concave outer ring (an L), a square hole in its corner, and a separate island.
  const std::vector<Coord> outer = {{-8, -8}, {8, -8}, {8, 0}, {0, 0}, {0, 8}, {-8, 8}};
  const std::vector<Coord> hole = {{-6, -6}, {-2, -6}, {-2, -2}, {-6, -2}};
  const std::vector<Coord> island = {{3, 3}, {7, 3}, {7, 7}, {3, 7}};
  auto *polygon = new dov::GlComplexPolygon({outer, hole, island}, Color(200, 0, 0),
                                            Color(0, 0, 255), true, 1);
  layer->addGlEntity(polygon, "polygon");
  const QImage image = widget->grabScene();
  ogltest::savePicture(image, "polygon-with-hole");

  struct Probe {
    float x, y;
    QColor expected;
    const char *what;
  };
  const QColor fill(200, 0, 0), background(255, 255, 255);
  const Probe probes[] = {{-4, -4, background, "inside the hole"},
                          {-7, -4, fill, "ring left of the hole"},
                          {4.5f, -4, fill, "foot of the L"},
                          {4, 1.5f, background, "notch of the L"},
                          {5, 5, fill, "island"},
                          {-9, 9, background, "outside"}};
  for (const Probe &probe : probes) {
    const QRgb pixel = image.pixel(pixelOf(probe.x, probe.y));
    QVERIFY2(ogltest::near(pixel, probe.expected),
             qPrintable(QString("%1: %2").arg(probe.what, ogltest::describe(pixel))));
  }
  // The outline runs along the rings, the hole's included.
  bool outlineFound = false;
  for (int dx = -1; dx <= 1; ++dx) {
    const QPoint p = pixelOf(-2, -4) + QPoint(dx, 0);
    outlineFound = outlineFound || ogltest::near(image.pixel(p), QColor(0, 0, 255), 40);
  }
  QVERIFY(outlineFound);
}

void TestGlRendering::texturedSphereShowsTextureTheRightWayRound() {
  // Four longitude bands, bright in the north, dark in the south.
  QImage texture(64, 32, QImage::Format_RGB32);
  const QColor bands[4] = {QColor(255, 255, 0), QColor(0, 200, 0), QColor(255, 0, 0),
                           QColor(0, 0, 255)};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const QColor band = bands[x / 16];
      texture.setPixel(x, y, (y < 16 ? band : band.darker(300)).rgb());
    }
  QTemporaryDir dir;
  const QString path = dir.filePath("bands.png");
  QVERIFY(texture.save(path));

  auto widget = ogltest::shownWidget(200, 200);
  QVERIFY(widget);
  dov::GlScene *scene = widget->getScene();
  scene->setBackgroundColor(Color(255, 255, 255));
  dov::GlLayer *layer = scene->createLayer("Main");
  // The globe's set-up: seen from +x, north up; a quarter turn brings longitude 0 to +x.
  layer->setCamera(new Camera(scene, Coord(0, 0, 0), Coord(300, 0, 0), Coord(0, 0, 1), 0.5, 10,
                              true));
  layer->addGlEntity(new dov::GlSphere(Coord(0, 0, 0), 50, path.toStdString(), 255, 0, 0, 90),
                     "globeMap");
  scene->setViewport(0, 0, 200, 200);
  dov::GlSceneZoomAndPan(scene, BoundingBox(Coord(-60, -60, -60), Coord(60, 60, 60)), "Main", 1)
      .zoomAndPanAnimationStep(1);
  const QImage image = widget->grabScene();
  ogltest::savePicture(image, "textured-sphere");

  // Screen right is east: north-east of the centre shows longitudes 0 to 90 (third band), north-
  // west shows -90 to 0 (second band), south-east the dark third band.
  const QPoint center(100, 100);
  const QRgb northEast = image.pixel(center + QPoint(12, -12));
  const QRgb northWest = image.pixel(center + QPoint(-12, -12));
  const QRgb southEast = image.pixel(center + QPoint(12, 12));
  QVERIFY2(ogltest::near(northEast, bands[2], 30), qPrintable(ogltest::describe(northEast)));
  QVERIFY2(ogltest::near(northWest, bands[1], 30), qPrintable(ogltest::describe(northWest)));
  QVERIFY2(ogltest::near(southEast, bands[2].darker(300), 30),
           qPrintable(ogltest::describe(southEast)));
  const QRgb corner = image.pixel(3, 3);
  QVERIFY2(ogltest::near(corner, QColor(255, 255, 255)), qPrintable(ogltest::describe(corner)));
  QVERIFY(dov::GlTextureManager::getInst().existsTexture(path.toStdString()));
}

void TestGlRendering::sceneWithoutClearingKeepsColourUnderneath() {
  auto widget = ogltest::shownWidget(200, 200);
  QVERIFY(widget);
  dov::GlLayer *layer = unitScene(*widget);
  layer->addGlEntity(new dov::GlComplexPolygon({{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}},
                                               Color(0, 0, 200), Color(), false),
                     "square");
  // A first frame in green, then a transparent background without clearing: the green stays,
  // the square is drawn over it (depth was cleared, or it would fail the test against the
  // previous frame).
  widget->getScene()->setBackgroundColor(Color(0, 255, 0));
  widget->grabScene();
  widget->makeCurrent();
  widget->getScene()->setBackgroundColor(Color(255, 255, 255, 0));
  widget->getScene()->setClearBufferAtDraw(false);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  widget->getScene()->draw();
  const QImage image = widget->grabFrameBuffer();
  ogltest::savePicture(image, "no-clear");
  QVERIFY(ogltest::near(image.pixel(5, 5), QColor(0, 255, 0)));
  QVERIFY(ogltest::near(image.pixel(100, 100), QColor(0, 0, 200)));
}

void TestGlRendering::calculatorCullsWhatIsOffScreen() {
  dov::GlScene scene;
  scene.setViewport(0, 0, 200, 200);
  Camera camera(&scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5, 10, false);
  // 10 world units across 200 pixels... radius 10, zoom 0.5: 20 units, 10 pixels per unit.
  auto square = [](float x, float y, float size) {
    return new dov::GlComplexPolygon({{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}},
                                     Color(1, 2, 3));
  };
  dov::GlComposite composite;
  composite.addGlEntity(square(-1, -1, 2), "inside");
  composite.addGlEntity(square(9.5f, 0, 3), "straddling the edge");
  composite.addGlEntity(square(30, 30, 1), "far away");
  auto *hidden = square(0, 0, 1);
  hidden->setVisible(false);
  composite.addGlEntity(hidden, "hidden");
  dov::GlCPULODCalculator calculator;
  const auto entries = calculator.compute(camera, {&composite});
  QCOMPARE(entries.size(), std::size_t(2));
  QCOMPARE(composite.findKey(entries[0].entity), std::string("inside"));
  QCOMPARE(composite.findKey(entries[1].entity), std::string("straddling the edge"));
  // lod is the projected diagonal: 2 units = 20 pixels a side.
  QVERIFY(std::fabs(entries[0].lod - 20 * std::sqrt(2.f)) < 0.1f);
  // A 3D camera does not draw what lies behind its eye.
  Camera eye(&scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5, 10, true);
  dov::GlSphere behind(Coord(0, 0, 20), 1, Color(1, 1, 1));
  QVERIFY(dov::GlCPULODCalculator::projectedSize(eye, behind.getBoundingBox()) < 0);
}

QTEST_MAIN(TestGlRendering)
#include "tst_GlRendering.moc"
