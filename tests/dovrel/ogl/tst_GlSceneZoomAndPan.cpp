// The one-step fit that lays the scene over the web map pixel for pixel, and the animated path.

#include "OglTestSupport.h"

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"

using dov::BoundingBox;
using dov::Camera;
using dov::Coord;

// Checks that GlSceneZoomAndPan places a layer's camera so that a given box is centred in the
// viewport and fills it along the tighter axis. The same rows feed two tests: one projects the box
// corners through the camera without drawing, the other draws the box as a red rectangle and
// measures it in a grabbed picture. A further test walks a ten-step path in both modes and looks
// at its first, middle and last step. The last one gives the fit an empty box and then an unknown
// layer name, and expects the camera to stay as it was.
class TestGlSceneZoomAndPan : public QObject {
  Q_OBJECT

private slots:
  void oneStepFitsBoxExactly_data();
  void oneStepFitsBoxExactly();
  void renderedBoxFillsViewport_data();
  void renderedBoxFillsViewport();
  void animationStartsWhereCameraIsAndZoomsOutOnLongPans();
  void missingLayerOrEmptyBoxChangesNothing();
};

namespace {

// The order of these columns is the order in which addFitRows() streams its values. QtTest checks
// the type of each value against its column, so a new column needs a value at the same position in
// every row.
void addFitColumns() {
  QTest::addColumn<bool>("d3");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<BoundingBox>("box");
  QTest::addColumn<bool>("upIsMinusY");
}

// The rows cover both limiting axes. The tall box needs 4 / 900 = 0.004 units per pixel across but
// 120 / 300 = 0.4 down, so height limits it; the 3D row needs 180 / 800 = 0.225 across and 90 /
// 450 = 0.2 down, so width does.
void addFitRows() {
  // The web map's box: half the visible plane wide, exactly as high: the height decides.
  QTest::newRow("map box, 1024x768")
      << false << 1024 << 768 << BoundingBox(Coord(-160, -100.99797f, 0), Coord(200, 100.99797f, 0))
      << false;
  QTest::newRow("wide box, square view") << false << 500 << 500
                                         << BoundingBox(Coord(0, 0, 0), Coord(40, 10, 0)) << false;
  QTest::newRow("tall box, wide view") << false << 900 << 300
                                       << BoundingBox(Coord(-3, -50, 0), Coord(1, 70, 0)) << false;
  QTest::newRow("odd sizes, up -y") << false << 333 << 517
                                    << BoundingBox(Coord(7, 8, 0), Coord(9.5f, 8.25f, 0)) << true;
  QTest::newRow("3D camera, wide view") << true << 800 << 450
                                        << BoundingBox(Coord(-90, -45, 0), Coord(90, 45, 0))
                                        << false;
}

} // namespace

// Lets BoundingBox travel through QtTest's data columns, which store values by metatype. The macro
// has to stand at global scope, which is why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(BoundingBox)

void TestGlSceneZoomAndPan::oneStepFitsBoxExactly_data() {
  addFitColumns();
  addFitRows();
}

// Works on the camera's arithmetic alone: the scene has a viewport but no widget, and nothing is
// drawn. The camera starts at the origin with an arbitrary zoom, so a correct result can come only
// from the fit.
void TestGlSceneZoomAndPan::oneStepFitsBoxExactly() {
  QFETCH(bool, d3);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(BoundingBox, box);
  QFETCH(bool, upIsMinusY);
  dov::GlScene scene;
  scene.setViewport(0, 0, width, height);
  dov::GlLayer *layer = scene.createLayer("Main");
  layer->setCamera(new Camera(&scene, Coord(0, 0, 0), Coord(0, 0, 10),
                              Coord(0, upIsMinusY ? -1.f : 1.f, 0), 0.5, 10, d3));
  dov::GlSceneZoomAndPan fit(&scene, box, "Main", 1);
  // Step 1 of 1 is the last step, so the camera goes straight to its final place.
  fit.zoomAndPanAnimationStep(1);

  const Camera &camera = layer->getCamera();
  const Coord a = camera.worldTo2DViewport(box.min());
  const Coord b = camera.worldTo2DViewport(box.max());
  // Either corner of the box may land on either side of the viewport: turning the up vector to -y
  // swaps top and bottom. Sorting the projected values makes the checks below independent of
  // orientation.
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // Compares the world units per pixel each axis would need; the larger need decides the zoom,
  // because the smaller one would push the box out of view on the other axis. For the 40 by 10 box
  // in 500 by 500 pixels that is 0.08 against 0.02, so width limits.
  const bool widthLimits = box.width() / width >= box.height() / height;
  // Centred on both axes, filling the limiting one edge to edge.
  QVERIFY(std::fabs((left + right) / 2 - width / 2.f) < 0.5f);
  QVERIFY(std::fabs((top + bottom) / 2 - height / 2.f) < 0.5f);
  if (widthLimits) {
    QVERIFY2(std::fabs(left) < 0.5f && std::fabs(right - width) < 0.5f,
             qPrintable(QString("x from %1 to %2").arg(left).arg(right)));
    QVERIFY(bottom - top <= height + 0.5f);
  } else {
    QVERIFY2(std::fabs(top) < 0.5f && std::fabs(bottom - height) < 0.5f,
             qPrintable(QString("y from %1 to %2").arg(top).arg(bottom)));
    QVERIFY(right - left <= width + 0.5f);
  }
  // The up vector is the caller's: the fit never flips the map.
  QCOMPARE(camera.getUp().y, upIsMinusY ? -1.f : 1.f);
  // Fitting must leave the requested number of steps as it was given.
  QCOMPARE(fit.getNbAnimationsStep(), 1);
}

void TestGlSceneZoomAndPan::renderedBoxFillsViewport_data() {
  addFitColumns();
  addFitRows();
}

// Repeats the fit with real drawing, so that an error between the camera's projection and the
// pixels on screen shows up too. White background and pure red fill make the box easy to tell
// apart in the picture.
void TestGlSceneZoomAndPan::renderedBoxFillsViewport() {
  QFETCH(bool, d3);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(BoundingBox, box);
  QFETCH(bool, upIsMinusY);
  auto widget = ogltest::shownWidget(width, height);
  QVERIFY(widget);
  dov::GlScene *scene = widget->getScene();
  scene->setBackgroundColor(dov::Color(255, 255, 255));
  dov::GlLayer *layer = scene->createLayer("Main");
  layer->setCamera(new Camera(scene, Coord(0, 0, 0), Coord(0, 0, 10),
                              Coord(0, upIsMinusY ? -1.f : 1.f, 0), 0.5, 10, d3));
  const Coord lo = box.min(), hi = box.max();
  // The corners go round the box in order. Listing both corners of one diagonal next to each other
  // would make the outline cross itself and leave part of the box unfilled.
  layer->addGlEntity(new dov::GlComplexPolygon({{lo, Coord(hi.x, lo.y, 0), hi, Coord(lo.x, hi.y, 0)}},
                                               dov::Color(255, 0, 0), dov::Color(), false),
                     "box");
  // The size has to be set before the fit, which is handed the scene but no width or height of its
  // own.
  scene->setViewport(0, 0, width, height);
  dov::GlSceneZoomAndPan(scene, box, "Main", 1).zoomAndPanAnimationStep(1);
  const QImage image = widget->grabScene();
  // The data tag becomes part of the name with its spaces replaced: "wide box, square view" gives
  // "fit-wide_box,_square_view".
  ogltest::savePicture(image, QString("fit-%1").arg(QTest::currentDataTag()).replace(' ', '_'));
  // The scans below index the picture by viewport pixel, so they hold only if both have the same
  // size.
  QCOMPARE(image.size(), QSize(width, height));

  const QColor red(255, 0, 0);
  // -1 means no red pixel has been met yet. If the box is not drawn at all, the values stay -1 and
  // the comparisons with 0 below fail.
  int firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
  // One line through the middle is enough for each axis, because a centred rectangle covers the
  // middle row and the middle column.
  for (int x = 0; x < width; ++x)
    if (ogltest::near(image.pixel(x, height / 2), red)) {
      firstColumn = firstColumn < 0 ? x : firstColumn;
      lastColumn = x;
    }
  for (int y = 0; y < height; ++y)
    if (ogltest::near(image.pixel(width / 2, y), red)) {
      firstRow = firstRow < 0 ? y : firstRow;
      lastRow = y;
    }
  const bool widthLimits = box.width() / width >= box.height() / height;
  if (widthLimits) {
    QCOMPARE(firstColumn, 0);
    QCOMPARE(lastColumn, width - 1);
    // The free axis keeps the box's proportions: 10 units high, 500 pixels wide and 40 units wide
    // give 10 * 500 / 40 = 125 rows. One pixel of tolerance covers edges that fall between pixel
    // centres.
    const double expected = box.height() * width / box.width();
    QVERIFY(std::fabs((lastRow - firstRow + 1) - expected) <= 1.0);
    // Compares the empty rows above the box with those below. They may differ by one when the
    // spare height cannot be split evenly.
    QVERIFY(std::abs(firstRow - (height - 1 - lastRow)) <= 1);
  } else {
    QCOMPARE(firstRow, 0);
    QCOMPARE(lastRow, height - 1);
    // For the tall box this is 4 * 300 / 120 = 10 columns out of 900, leaving 445 on each side.
    const double expected = box.width() * height / box.height();
    QVERIFY(std::fabs((lastColumn - firstColumn + 1) - expected) <= 1.0);
    QVERIFY(std::abs(firstColumn - (width - 1 - lastColumn)) <= 1);
  }
}

void TestGlSceneZoomAndPan::animationStartsWhereCameraIsAndZoomsOutOnLongPans() {
  dov::GlScene scene;
  scene.setViewport(0, 0, 400, 400);
  dov::GlLayer *layer = scene.createLayer("Main");
  layer->setCamera(new Camera(&scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5, 10,
                              false));
  // A copy, not a reference: the steps below change the layer's camera, while this one must keep
  // the starting state.
  const Camera start = layer->getCamera();
  // A small box far away: the smooth path rises above both ends before it dives in.
  const BoundingBox far(Coord(1000, 0, 0), Coord(1020, 20, 0));
  for (const bool optimal : {true, false}) {
    // Puts the camera back before the next path is built. Otherwise the second mode would start
    // from where the first one ended.
    layer->getCamera() = start;
    dov::GlSceneZoomAndPan path(&scene, far, "Main", 10, optimal);
    path.zoomAndPanAnimationStep(0);
    QVERIFY(layer->getCamera().getCenter().dist(start.getCenter()) < 1e-3f);
    QVERIFY(std::fabs(layer->getCamera().getZoomFactor() - start.getZoomFactor()) < 1e-9);
    path.zoomAndPanAnimationStep(5);
    const double middlePixel = layer->getCamera().getPixelSize();
    const float middleX = layer->getCamera().getCenter().x;
    path.zoomAndPanAnimationStep(10);
    const double endPixel = layer->getCamera().getPixelSize();
    QVERIFY(layer->getCamera().getCenter().dist(Coord(1010, 10, 0)) < 1e-3f);
    // The box is 20 units wide in a 400 pixel viewport, so one pixel ends up covering 20 / 400 =
    // 0.05 units.
    QVERIFY(std::fabs(endPixel - 20.0 / 400) < 1e-9);
    QVERIFY(middleX > 0 && middleX < 1010);
    // The two modes differ in the middle of the path. The optimal one must show more than four
    // times as much per pixel as either end, while the plain one has exactly the mean of both
    // pixel sizes at step 5 of 10.
    if (optimal)
      QVERIFY(middlePixel > 4 * std::max(start.getPixelSize(), endPixel));
    else
      QVERIFY(std::fabs(middlePixel - (start.getPixelSize() + endPixel) / 2) < 1e-9);
  }
}

void TestGlSceneZoomAndPan::missingLayerOrEmptyBoxChangesNothing() {
  dov::GlScene scene;
  scene.setViewport(0, 0, 100, 100);
  dov::GlLayer *layer = scene.createLayer("Main");
  const Camera before = layer->getCamera();
  // Each call has a single reason to do nothing: here the layer exists but the box is empty, in
  // the next one the box is valid but no layer is called "Other".
  dov::GlSceneZoomAndPan(&scene, BoundingBox(), "Main", 1).zoomAndPanAnimationStep(1);
  dov::GlSceneZoomAndPan(&scene, BoundingBox(Coord(0, 0, 0), Coord(1, 1, 0)), "Other", 1)
      .zoomAndPanAnimationStep(1);
  QVERIFY(layer->getCamera() == before);
}

// QTEST_MAIN creates the application object that the shown widget needs. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGlSceneZoomAndPan)
#include "tst_GlSceneZoomAndPan.moc"
