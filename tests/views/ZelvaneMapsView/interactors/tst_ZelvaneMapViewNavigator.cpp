/*
 * Tests the navigator by passing it synthetic events and reading its answer, true for an event it
 * consumed, together with the effect on the web map or the camera. One harness, interactor and
 * navigator serve the whole run, so a test sets its own mode and, where it matters, its own zoom
 * or camera, and ends the drags it starts. Camera results are compared with positions worked out
 * by trigonometry. Two tests take the longer way, through the X server or Qt's event delivery, to
 * show that the navigator is really connected.
 */
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <memory>

#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewInteractorNavigation.h"
#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewNavigator.h"
#include "support/XTestPointer.h"
#include "views/ZelvaneMapsView/scene/GeoSceneHarness.h"

// Lets coordinates be stored in the columns of the data tables.
Q_DECLARE_METATYPE(dov::Coord)

namespace {

// The tolerance absorbs float rounding in positions about 10 units from the origin.
bool near(const dov::Coord &a, const dov::Coord &b) { return (a - b).norm() < 1e-3f; }

QString text(const dov::Coord &c) {
  return QStringLiteral("(%1, %2, %3)").arg(c[0]).arg(c[1]).arg(c[2]);
}

// (x, y, z) turned about the z axis.
dov::Coord turnedAboutZ(const dov::Coord &c, double angle) {
  // A positive angle turns +x towards +y and z stays. For example (10, 0, 2) turned by -0.2 gives
  // about (9.80, -1.99, 2).
  return dov::Coord(float(c[0] * std::cos(angle) - c[1] * std::sin(angle)),
                    float(c[0] * std::sin(angle) + c[1] * std::cos(angle)), c[2]);
}

// After a release the button is no longer held, so the set of held buttons is empty. Other types
// report the given button both as cause and as held, which is how a move tells a left drag from a
// right one.
QMouseEvent mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  return QMouseEvent(type, pos, pos, button, buttons, Qt::NoModifier);
}

// The angle is in eighths of a degree, where a usual wheel notch is 120. The pixel delta is left
// empty, so the angle is the sole measure of the turn.
QWheelEvent wheel(QPoint angle) {
  return QWheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), angle, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
}

QKeyEvent key(int code) { return QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier); }

} // namespace

// The navigation interactor on the geographic view: in the web-map modes the web map pans and zooms
// and only the wheel is consumed; in the polygon and globe modes the camera turns about the origin.
class TestZelvaneMapViewNavigator : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> harness;
  std::unique_ptr<ZelvaneMapViewInteractorNavigation> interactor;
  // Owned by the interactor; valid from initTestCase until the interactor is reset.
  ZelvaneMapViewNavigator *navigator = nullptr;

  dov::GlMainWidget *glWidget() { return harness->graphicsView->getGlMainWidget(); }
  dov::Camera &camera() { return glWidget()->getScene()->getGraphCamera(); }
  // Calls the filter directly, bypassing Qt's delivery, so the result is the navigator's own
  // answer. The rvalue parameter allows a temporary event to be passed.
  bool filter(QEvent &&event) { return navigator->eventFilter(glWidget(), &event); }

  // Reads the mode back, so that a name the view does not accept fails here and not later as a
  // puzzling camera or map value.
  void setMode(const QString &mode) {
    harness->view.viewTypeChanged(mode);
    QCOMPARE(dov::ZelvaneMapsView::viewTypeName(harness->view.viewType()), mode);
  }
  // Eye 10 units from the centre along x, up along z, the centre away from the origin.
  void placeCamera(const dov::Coord &up = dov::Coord(0, 0, 1)) {
    // The centre is off the origin on purpose of the checks that follow: they expect it at (0, 0,
    // 0) after a rotation, with the eye still offset by (11, 2, 0) - (1, 2, 0) = (10, 0, 0) before
    // turning.
    camera().setCenter(dov::Coord(1, 2, 0));
    camera().setEyes(dov::Coord(11, 2, 0));
    camera().setUp(up);
  }
  dov::Coord eyeFromCentre() { return camera().getEyes() - camera().getCenter(); }
  // True when the view asked its scene to repaint since the last call.
  bool redrawn(QSignalSpy &changes) {
    // The scene emits its changed signal from the event loop, so pending events must run before
    // the spy is read. Clearing it starts the next call afresh; a call whose result is ignored
    // just discards earlier repaints.
    QCoreApplication::processEvents();
    const bool asked = !changes.isEmpty();
    changes.clear();
    return asked;
  }

private slots:
  void initTestCase() {
    harness = std::make_unique<GeoSceneHarness>();
    QVERIFY(harness->exposed());
    harness->view.setGraph(&harness->graph);
    interactor = std::make_unique<ZelvaneMapViewInteractorNavigation>(nullptr);
    // The components are read after construct, and the navigator must be the single one. Making
    // the interactor current comes last, when it already has its view.
    interactor->construct();
    interactor->setView(&harness->view);
    QCOMPARE(interactor->components().size(), 1);
    navigator = qobject_cast<ZelvaneMapViewNavigator *>(interactor->components().front());
    QVERIFY(navigator);
    harness->view.setCurrentInteractor(interactor.get());
  }

  void cleanupTestCase() {
    // The order matters: the view drops the interactor before it is deleted, and the interactor
    // goes before the harness that holds its view.
    harness->view.setCurrentInteractor(nullptr);
    interactor.reset();
    harness.reset();
  }

  void webMapModesConsumeNoMouseOrKey_data() {
    QTest::addColumn<QString>("mode");
    for (const char *mode : {"RoadMap", "Satellite", "Terrain", "Hybrid"})
      QTest::newRow(mode) << mode;
  }

  // A false answer leaves the event to whatever comes after the filter. This holds for press,
  // move, release, double click and key, and for an event that is no input at all.
  void webMapModesConsumeNoMouseOrKey() {
    QFETCH(QString, mode);
    setMode(mode);
    QVERIFY(!filter(mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton)));
    QVERIFY(!filter(mouse(QEvent::MouseMove, {100, 100}, Qt::LeftButton)));
    QVERIFY(!filter(mouse(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton)));
    QVERIFY(!filter(mouse(QEvent::MouseButtonDblClick, {100, 100}, Qt::LeftButton)));
    QVERIFY(!filter(key(Qt::Key_Left)));
    QVERIFY(!filter(QEvent(QEvent::Enter)));
  }

  // The map must move although each event is reported as not consumed. The pointer goes 60 pixels
  // right and 40 down; the limits below check the direction and a least distance, not an exact
  // position.
  void dragPansTheWebMap() {
    setMode("RoadMap");
    dov::ZelvaneMaps *map = harness->map();
    map->setCurrentZoom(5);
    map->setMapCenter(20, 10);
    const auto before = map->getCurrentMapCenter();
    QVERIFY(!filter(mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton)));
    QVERIFY(!filter(mouse(QEvent::MouseMove, {360, 340}, Qt::LeftButton)));
    QVERIFY(!filter(mouse(QEvent::MouseButtonRelease, {360, 340}, Qt::LeftButton)));
    // In the pair, the first value grows to the north and the second falls to the west.
    const auto after = map->getCurrentMapCenter();
    // Dragging right and down brings what lies west and north into view.
    QVERIFY2(after.second < before.second - 1, qPrintable(QString::number(after.second)));
    QVERIFY2(after.first > before.first + 0.5, qPrintable(QString::number(after.first)));
  }

  void wheelZoomsTheWebMapAndKeysLeaveIt() {
    setMode("Satellite");
    dov::ZelvaneMaps *map = harness->map();
    map->setCurrentZoom(5);
    // Taken, so that nothing else hands the same wheel to the map again.
    QVERIFY(filter(wheel({0, 240})));
    // 240 is two notches, so zoom 5 becomes 7; -120 then takes it back to 6. The half notch of 60
    // is consumed as well but changes nothing.
    QCOMPARE(map->getCurrentMapZoom(), 7);
    QVERIFY(filter(wheel({0, -120})));
    QCOMPARE(map->getCurrentMapZoom(), 6);
    QVERIFY(filter(wheel({0, 60})));
    QCOMPARE(map->getCurrentMapZoom(), 6);
    const auto centre = map->getCurrentMapCenter();
    for (int code : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
      QVERIFY(!filter(key(code)));
    // The arrow keys are neither consumed nor acted on: centre and zoom stay as the wheel left
    // them.
    QCOMPARE(map->getCurrentMapCenter(), centre);
    QCOMPARE(map->getCurrentMapZoom(), 6);
  }

  // A user's wheel: buttons 4 and 5 pressed in the X server over the view, on their way through
  // the graphics view, the OpenGL item and the navigator. Each notch reaches the map once.
  void aRealWheelNotchZoomsOneLevel_data() {
    QTest::addColumn<int>("notches");
    QTest::newRow("one notch away") << 1;
    QTest::newRow("one notch toward") << -1;
    QTest::newRow("three notches away") << 3;
  }

  void aRealWheelNotchZoomsOneLevel() {
    QFETCH(int, notches);
    // Lives for one data row; its destructor puts the pointer back even when a check below ends
    // the test early.
    XTestPointer pointer;
    QVERIFY2(pointer.isAvailable(), "needs an X display with the XTest extension");
    setMode("RoadMap");
    dov::ZelvaneMaps *map = harness->map();
    // Starting from 8, the rows must end at 9, 7 and 11.
    map->setCurrentZoom(8);
    // The server sends button events to the window that lies uppermost under the pointer, so the
    // view has to be in front.
    harness->graphicsView->raise();
    QWidget *viewport = harness->graphicsView->viewport();
    QVERIFY(pointer.moveTo(viewport->mapToGlobal(viewport->rect().center())));
    QVERIFY(pointer.turnWheel(notches));
    QVERIFY2(QTest::qWaitFor([map] { return map->getCurrentMapZoom() != 8; }, 5000),
             "the wheel did not reach the map within 5 s");
    // A notch delivered twice would follow right behind the first delivery.
    QTest::qWait(200);
    // The wait above ends at the first change, which for three notches may be at 9. The pause
    // therefore also gives the remaining notches time to arrive before the exact comparison.
    QCOMPARE(map->getCurrentMapZoom(), 8 + notches);
  }

  // The steps are the vertical angle divided by 120 and cut towards zero: 180 gives 1, and -119
  // gives 0, where rounding down would give -1. The last row has a smaller horizontal part, which
  // must not count.
  void wheelZoomsAboutTheMiddle_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("steps");
    QTest::newRow("one notch") << "Polygon" << QPoint(0, 120) << 1;
    QTest::newRow("two notches back") << "Globe" << QPoint(0, -240) << -2;
    QTest::newRow("a notch and a half") << "Polygon" << QPoint(0, 180) << 1;
    QTest::newRow("less than a notch") << "Polygon" << QPoint(0, 119) << 0;
    QTest::newRow("less than a notch back") << "Globe" << QPoint(0, -119) << 0;
    QTest::newRow("mostly vertical") << "Globe" << QPoint(50, 120) << 1;
  }

  void wheelZoomsAboutTheMiddle() {
    QFETCH(QString, mode);
    QFETCH(QPoint, angle);
    QFETCH(int, steps);
    setMode(mode);
    QSignalSpy changes(harness->graphicsView->scene(), &QGraphicsScene::changed);
    // Discards repaints caused by the mode change, so that the last check sees just those of the
    // wheel.
    redrawn(changes);
    const double zoom = camera().getZoomFactor();
    QVERIFY(filter(wheel(angle)));
    // A step multiplies the zoom by 1.1, so two notches back give 1.1 to the power -2, about
    // 0.826. The ratio is used because the zoom carries over from row to row.
    QVERIFY2(std::abs(camera().getZoomFactor() / zoom - std::pow(1.1, steps)) < 1e-6,
             qPrintable(QString::number(camera().getZoomFactor() / zoom)));
    // Holds for the rows with 0 steps too: the wheel is consumed and the scene repainted even if
    // the zoom stays.
    QVERIFY(redrawn(changes));
  }

  // With no vertical part the event is left to others, even at two full notches.
  void horizontalWheelPassesThrough() {
    setMode("Polygon");
    const double zoom = camera().getZoomFactor();
    QVERIFY(!filter(wheel({240, 0})));
    QCOMPARE(camera().getZoomFactor(), zoom);
  }

  void onlyTheLeftButtonRotates_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("polygon") << "Polygon";
    QTest::newRow("globe") << "Globe";
  }

  // Walks through the drag's states in order: no drag, other buttons, a left drag with a second
  // press, and the end of the drag. The eye must stay put throughout, since no move is made while
  // the left drag is on.
  void onlyTheLeftButtonRotates() {
    QFETCH(QString, mode);
    setMode(mode);
    placeCamera();
    const dov::Coord eyes = camera().getEyes();
    // A release is taken even when no drag was in progress.
    QVERIFY(filter(mouse(QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton)));
    QVERIFY(!filter(mouse(QEvent::MouseButtonPress, {100, 100}, Qt::RightButton)));
    QVERIFY(!filter(mouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton)));
    QVERIFY(!filter(mouse(QEvent::MouseMove, {100, 140}, Qt::RightButton)));
    QCOMPARE(camera().getEyes(), eyes);
    QVERIFY(!filter(mouse(QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton)));
    QVERIFY(!filter(mouse(QEvent::MouseButtonDblClick, {100, 100}, Qt::LeftButton)));

    QVERIFY(filter(mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton)));
    // A second press during the drag is not the start of another.
    QVERIFY(!filter(mouse(QEvent::MouseButtonPress, {200, 200}, Qt::LeftButton)));
    QVERIFY(filter(mouse(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton)));
    // The same move would turn the camera during a drag. Being refused here shows that the release
    // ended the drag, in spite of the second press.
    QVERIFY(!filter(mouse(QEvent::MouseMove, {100, 140}, Qt::LeftButton)));
    QCOMPARE(camera().getEyes(), eyes);
  }

  void dragTurnsTheCameraAboutTheOrigin() {
    setMode("Polygon");
    placeCamera();
    QSignalSpy changes(harness->graphicsView->scene(), &QGraphicsScene::changed);
    redrawn(changes);
    QVERIFY(filter(mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton)));
    // 40 pixels down: 0.2 radian towards the north pole, about the origin.
    QVERIFY(filter(mouse(QEvent::MouseMove, {100, 140}, Qt::LeftButton)));
    QVERIFY(redrawn(changes));
    // A pixel counts for 0.005 radian, so 40 pixels make 0.2. The eye goes from (10, 0, 0) to
    // about (9.80, 0, 1.99), and the up vector tilts by the same angle to about (-0.20, 0, 0.98).
    const double c = std::cos(0.2), s = std::sin(0.2);
    // The first rotation moves the centre from (1, 2, 0) to the origin; the eye keeps its distance
    // of 10.
    QCOMPARE(camera().getCenter(), dov::Coord(0, 0, 0));
    const dov::Coord raised(float(10 * c), 0, float(10 * s));
    QVERIFY2(near(camera().getEyes(), raised), qPrintable(text(camera().getEyes())));
    QVERIFY2(near(camera().getUp(), dov::Coord(float(-s), 0, float(c))),
             qPrintable(text(camera().getUp())));
    // 40 pixels right from the last position: 0.2 radian clockwise seen from above.
    QVERIFY(filter(mouse(QEvent::MouseMove, {140, 140}, Qt::LeftButton)));
    QVERIFY2(near(camera().getEyes(), turnedAboutZ(raised, -0.2)),
             qPrintable(text(camera().getEyes())));
    const dov::Coord eyes = camera().getEyes();
    // No distance since the last move means no turn, but the event still belongs to the drag and
    // is consumed.
    QVERIFY(filter(mouse(QEvent::MouseMove, {140, 140}, Qt::LeftButton)));
    QVERIFY(near(camera().getEyes(), eyes));
    QVERIFY(filter(mouse(QEvent::MouseButtonRelease, {140, 140}, Qt::LeftButton)));
  }

  // The move of 20 pixels right and 40 down asks for 0.1 radian of azimuth and 0.2 towards the
  // pole. From 0.05 the polar step would pass the pole, so it is dropped, while the azimuth step
  // still applies.
  void dragTowardsThePoleOnlyTurns() {
    setMode("Globe");
    // The eye 0.05 radian from the north pole, up pointing away from the pole.
    const double polar = 0.05;
    const dov::Coord eye(float(10 * std::sin(polar)), 0, float(10 * std::cos(polar)));
    camera().setCenter(dov::Coord(0, 0, 0));
    camera().setEyes(eye);
    // A tenth of the eye's vector, so of length 1 and in line with it: the point one up-vector
    // above the eye has the same azimuth and polar angle as the eye.
    camera().setUp(eye * 0.1f);
    QVERIFY(filter(mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton)));
    QVERIFY(filter(mouse(QEvent::MouseMove, {120, 140}, Qt::LeftButton)));
    QVERIFY(filter(mouse(QEvent::MouseButtonRelease, {120, 140}, Qt::LeftButton)));
    QVERIFY2(near(camera().getEyes(), turnedAboutZ(eye, -0.1)),
             qPrintable(text(camera().getEyes())));
  }

  void keysTurnTheCamera_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<dov::Coord>("up");
    QTest::addColumn<dov::Coord>("expectedEye");
    // A key press turns by 0.05 radian, as much as a drag of 10 pixels. Left and right change the
    // azimuth, up and down the height, each from an eye at (10, 0, 0).
    const double c = std::cos(0.05), s = std::sin(0.05);
    const dov::Coord vertical(0, 0, 1);
    QTest::newRow("left") << int(Qt::Key_Left) << vertical
                          << dov::Coord(float(10 * c), float(-10 * s), 0);
    QTest::newRow("right") << int(Qt::Key_Right) << vertical
                           << dov::Coord(float(10 * c), float(10 * s), 0);
    QTest::newRow("up") << int(Qt::Key_Up) << vertical
                        << dov::Coord(float(10 * c), 0, float(-10 * s));
    QTest::newRow("down") << int(Qt::Key_Down) << vertical
                          << dov::Coord(float(10 * c), 0, float(10 * s));
    QTest::newRow("another key") << int(Qt::Key_A) << vertical << dov::Coord(10, 0, 0);
    // Another key still moves the eye onto the azimuth of its up-point.
    const double azimuth = std::atan2(1.0, 10.0);
    QTest::newRow("another key, tilted up")
        << int(Qt::Key_Space) << dov::Coord(0, 1, 1)
        << dov::Coord(float(10 * std::cos(azimuth)), float(10 * std::sin(azimuth)), 0);
  }

  void keysTurnTheCamera() {
    QFETCH(int, code);
    QFETCH(dov::Coord, up);
    QFETCH(dov::Coord, expectedEye);
    for (const QString mode : {"Polygon", "Globe"}) {
      setMode(mode);
      // The camera is placed anew for each mode, as the key press of the previous round has moved
      // it.
      placeCamera(up);
      // Any key in the table is consumed, also one that is no arrow, and also then the centre goes
      // to the origin.
      QVERIFY(filter(key(code)));
      QCOMPARE(camera().getCenter(), dov::Coord(0, 0, 0));
      QVERIFY2(near(camera().getEyes(), expectedEye), qPrintable(text(camera().getEyes())));
    }
  }

  // The drag started in the polygon mode is neither ended nor moved on by the events of the
  // web-map mode. Had the position (300, 300) been taken over, the last move would turn the camera
  // by a different angle than the 40 pixels from (100, 100) to (100, 140).
  void aDragSurvivesAModeChange() {
    setMode("Polygon");
    QVERIFY(filter(mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton)));
    setMode("Terrain");
    QVERIFY(!filter(mouse(QEvent::MouseMove, {300, 300}, Qt::LeftButton)));
    QVERIFY(!filter(mouse(QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton)));
    setMode("Polygon");
    // Set after the last mode change, so the expected eye does not depend on what the change does
    // to the camera.
    placeCamera();
    // Still rotating, from the position of the press.
    QVERIFY(filter(mouse(QEvent::MouseMove, {100, 140}, Qt::LeftButton)));
    const double c = std::cos(0.2), s = std::sin(0.2);
    QVERIFY2(near(camera().getEyes(), dov::Coord(float(10 * c), 0, float(10 * s))),
             qPrintable(text(camera().getEyes())));
    // Ends the drag, since the navigator is shared and would carry it into the next test.
    QVERIFY(filter(mouse(QEvent::MouseButtonRelease, {100, 140}, Qt::LeftButton)));
  }

  void installedOnTheOpenGlWidget() {
    // The view installs the current interactor on its OpenGL widget: a real key press there turns
    // the camera in the polygon mode.
    setMode("Polygon");
    placeCamera();
    QCOMPARE(interactor->installedOn(), static_cast<QObject *>(glWidget()));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // sendEvent passes through the event filters installed on the widget, unlike the direct call
    // in filter(), so the turn proves that the interactor is installed there.
    QCoreApplication::sendEvent(glWidget(), &press);
    const double c = std::cos(0.05), s = std::sin(0.05);
    QVERIFY(near(camera().getEyes(), dov::Coord(float(10 * c), float(10 * s), 0)));
  }
};

QTEST_MAIN(TestZelvaneMapViewNavigator)
#include "tst_ZelvaneMapViewNavigator.moc"
