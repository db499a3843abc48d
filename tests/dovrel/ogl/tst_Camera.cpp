// Cameras: screen/world conversions against each other and against the GL matrices, and the
// navigation moves.

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlScene.h"

#include <QTest>

#include <memory>

using dov::Camera;
using dov::Coord;

// Tests the camera's conversions by three independent routes: from screen to world and back,
// against the window coordinates that GL would derive from the transform matrix, and against
// positions worked out by hand after navigation moves. One table of rows feeds the first two; for
// each row, RowCamera reads the columns and builds a scene with a viewport and a camera on it.
// Coord is declared as a metatype because test table columns store their values as variants.
Q_DECLARE_METATYPE(Coord)

namespace {

// The scene and camera that the current row of roundTrip_data() describes.
struct RowCamera {
  // QFETCH works only while a data-driven test is running, and takes names and types from
  // roundTrip_data(), so a renamed column must be renamed here too.
  RowCamera() {
    QFETCH(bool, d3);
    QFETCH(Coord, center);
    QFETCH(Coord, eyes);
    QFETCH(Coord, up);
    QFETCH(double, zoom);
    QFETCH(int, width);
    QFETCH(int, height);
    // QFETCH declares locals that hide the members of the same name, hence the explicit this.
    this->width = width;
    this->height = height;
    // The viewport is set before any conversion, since the camera takes its pixel dimensions from
    // the scene.
    scene.setViewport(0, 0, width, height);
    camera = std::make_unique<const Camera>(&scene, center, eyes, up, zoom, 10, d3);
  }

  int width = 0, height = 0;
  // Declared before the camera, and so destroyed after it, because the camera is given this
  // scene's address.
  dov::GlScene scene;
  std::unique_ptr<const Camera> camera;
};

} // namespace

class TestCamera : public QObject {
  Q_OBJECT

private slots:
  void roundTrip_data();
  void roundTrip();
  // Qt Test finds rows by the _data suffix, so forwarding gives both tests the same cameras.
  void conversionsMatchGlMatrices_data() { roundTrip_data(); }
  void conversionsMatchGlMatrices();
  void sceneLessCameraUsesUnitViewport();
  void navigationKeepsDistanceAndFrame();
};

void TestCamera::roundTrip_data() {
  QTest::addColumn<bool>("d3");
  QTest::addColumn<Coord>("center");
  QTest::addColumn<Coord>("eyes");
  QTest::addColumn<Coord>("up");
  QTest::addColumn<double>("zoom");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::newRow("2D map view, wide") << false << Coord(20, 30, 0) << Coord(20, 30, 10)
                                     << Coord(0, 1, 0) << 0.05 << 800 << 400;
  QTest::newRow("2D tall, up is -y") << false << Coord(-5, 2, 0) << Coord(-5, 2, 10)
                                     << Coord(0, -1, 0) << 0.5 << 300 << 700;
  QTest::newRow("3D globe from +x") << true << Coord(0, 0, 0) << Coord(180, 0, 0)
                                    << Coord(0, 0, 1) << 0.5 << 640 << 480;
  // The up vector is deliberately not perpendicular to the view: its dot product with the
  // direction (-39, 32, -22) is -27.3. The camera has to straighten it.
  QTest::newRow("3D oblique, skewed up") << true << Coord(1, 2, 3) << Coord(40, -30, 25)
                                         << Coord(0.3f, 0.2f, 1) << 1.7 << 500 << 500;
}

void TestCamera::roundTrip() {
  const RowCamera row;
  const Camera &camera = *row.camera;
  const Coord &center = camera.getCenter();
  const int width = row.width, height = row.height;

  // The centre is in the middle of the viewport, on the centre plane.
  const Coord middle = camera.worldTo2DViewport(center);
  QVERIFY(std::fabs(middle.x - width / 2.f) < 1e-3f);
  QVERIFY(std::fabs(middle.y - height / 2.f) < 1e-3f);
  QVERIFY(std::fabs(middle.z) < 1e-3f);

  // The last two points have a depth other than 0, so positions off the centre plane are covered
  // too.
  const Coord screens[] = {{0, 0, 0}, {float(width), float(height), 0}, {17, 250, 0},
                           {float(width) - 3, 5, 4}, {100, 100, -6}};
  for (const Coord &screen : screens) {
    // The distance includes z, so depth must survive the trip as well as the pixel position.
    const Coord back = camera.worldTo2DViewport(camera.screenTo3DWorld(screen));
    QVERIFY2(back.dist(screen) < 2e-2f,
             qPrintable(QString("(%1, %2, %3) came back as (%4, %5, %6)")
                            .arg(screen.x).arg(screen.y).arg(screen.z)
                            .arg(back.x).arg(back.y).arg(back.z)));
  }
  // Screen y grows downwards: the point one pixel lower on screen is lower along screen-up.
  Coord right, screenUp, forward;
  camera.getFrame(right, screenUp, forward);
  const Coord a = camera.screenTo3DWorld(Coord(10, 10, 0));
  const Coord b = camera.screenTo3DWorld(Coord(10, 11, 0));
  QVERIFY((b - a).dot(screenUp) < 0);
  // The tolerance is relative because the size of a pixel in world units varies widely between the
  // rows.
  QVERIFY(std::fabs((b - a).norm() - float(camera.getPixelSize())) < 1e-3f * (b - a).norm());
}

void TestCamera::conversionsMatchGlMatrices() {
  const RowCamera row;
  const Camera &camera = *row.camera;
  const Coord &center = camera.getCenter();
  const int width = row.width, height = row.height;
  const dov::Matrix4 transform = camera.getTransformMatrix();
  // The last two points are derived from screen positions, which keeps them in view whatever the
  // row's zoom.
  const Coord points[] = {center, center + Coord(3, -2, 1), camera.screenTo3DWorld({0, 0, 0}),
                          camera.screenTo3DWorld({float(width) * 0.9f, float(height) * 0.2f, 2})};
  for (const Coord &world : points) {
    const std::array<double, 4> clip = transform.apply(world.x, world.y, world.z);
    // Window coordinates as GL computes them, y flipped to our top-left origin.
    const double x = (clip[0] / clip[3] + 1) / 2 * width;
    // In an 800 x 400 viewport a normalised y of 1 gives 400 - 400 = 0, the top row, and -1 gives
    // 400, the bottom.
    const double y = height - (clip[1] / clip[3] + 1) / 2 * height;
    const Coord screen = camera.worldTo2DViewport(world);
    QVERIFY2(std::fabs(x - screen.x) < 1e-2 && std::fabs(y - screen.y) < 1e-2,
             qPrintable(QString("GL (%1, %2), camera (%3, %4)").arg(x).arg(y)
                            .arg(screen.x).arg(screen.y)));
    // Depth must fall between the near and far planes, or GL would clip a point that the camera
    // reports as visible.
    QVERIFY(std::fabs(clip[2] / clip[3]) < 1);
  }
}

void TestCamera::sceneLessCameraUsesUnitViewport() {
  const Camera camera(nullptr, true);
  QCOMPARE(camera.getViewport(), (std::array<int, 4>{0, 0, 1, 1}));
  const Coord screen = camera.worldTo2DViewport(camera.screenTo3DWorld(Coord(0, 0, 0)));
  QVERIFY(screen.dist(Coord(0, 0, 0)) < 1e-3f);
}

void TestCamera::navigationKeepsDistanceAndFrame() {
  Camera camera(nullptr, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5, 10, true);
  camera.rotate(float(M_PI / 2), 0, 1, 0);
  // A quarter turn about screen-up brings the eye from +z to +x; up stays +y.
  QVERIFY(camera.getEyes().dist(Coord(10, 0, 0)) < 1e-4f);
  QVERIFY(camera.getUp().dist(Coord(0, 1, 0)) < 1e-4f);
  // The moves follow the rotated axes: 2 * (0, 0, -1) + 3 * (0, 1, 0) + 4 * (-1, 0, 0) = (-4, 3,
  // -2). With the axes from before the turn the centre would end at (2, 3, -4).
  camera.strafeLeftRight(2);
  camera.strafeUpDown(3);
  camera.move(4);
  // Right is -z from +x looking at the origin with +y up; forward is -x.
  QVERIFY(camera.getCenter().dist(Coord(-4, 3, -2)) < 1e-4f);
  // Eye and centre must travel together, which keeps them 10 units apart.
  QVERIFY(std::fabs(camera.getEyes().dist(camera.getCenter()) - 10) < 1e-4f);
}

QTEST_MAIN(TestCamera)
#include "tst_Camera.moc"
