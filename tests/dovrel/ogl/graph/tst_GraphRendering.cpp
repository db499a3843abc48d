// What the graph renderer puts on screen: glyphs, colours, borders, bends and curves, the selection
// highlight, and pictures that follow property changes but not camera moves.

#include "GraphSceneTest.h"

#include "dovrel/ogl/graph/GlVertexArrayManager.h"

using dov::Color;
using dov::Coord;
using graphtest::kBackground;
using graphtest::pixelOf;

// Checks the drawn graph by pixel colour: a test grabs a frame, turns world positions into pixels
// with pixelOf() and compares what it finds there with the expected colour. The fixture supplies
// the widget, the graph data, the composite and the layer, and the tests change these directly
// before drawing again. Where the work behind a picture matters, the rebuild and upload counters
// of the vertex array manager are read before and after a change. These readings make sense only
// after a first draw(), since otherwise the initial build would be counted too.
class TestGraphRendering : public GraphSceneTest {
  Q_OBJECT

private slots:
  void smallGraphIsDrawnWithItsGlyphsColoursAndBends();
  void sphereIsShadedFromTheUpperLeft();
  void selectionIsHighlightedOnTop();
  void propertyChangeAfterDrawUpdatesThePicture();
  void cameraMoveRedrawsWithoutRebuilding();
  void batchedChangesRebuildOnce();
  void switchingTheLayoutPropertyDrawsTheNewOne();
  void destroyedPropertyOrGraphDoesNotBreakDrawing();

private:
  QImage draw(const char *name);
};

// Tests compare the returned image, while the saved picture is there for a person to look at. Some
// calls drop the result because they only need a frame to have been drawn before counters are read
// or properties change.
QImage TestGraphRendering::draw(const char *name) {
  const QImage image = widget->grabScene();
  graphtest::savePicture(image, name);
  return image;
}

namespace {

// x and y are world coordinates, but slack counts pixels. A row that leaves slack out gets 0 and
// tests exactly one pixel.
struct Probe {
  float x, y;
  QColor expected;
  const char *what;
  // One-pixel lines may pass beside the probed pixel: then a neighbour must match.
  int slack = 0;
};

// A failing QVERIFY2 returns from this helper only, so the first wrong probe ends the table but
// not the calling test. Callers therefore make it their last statement; code added after a call
// would still run on failure.
void checkProbes(const QImage &image, const std::vector<Probe> &probes) {
  for (const Probe &probe : probes) {
    const QPoint at = pixelOf(probe.x, probe.y);
    bool found = false;
    // Slack 1 searches the 3 x 3 block around the pixel and stops at the first match. Probes must
    // lie at least slack pixels inside the image, because nothing here clips the coordinates.
    for (int dy = -probe.slack; dy <= probe.slack && !found; ++dy)
      for (int dx = -probe.slack; dx <= probe.slack && !found; ++dx)
        found = ogltest::near(image.pixel(at + QPoint(dx, dy)), probe.expected, 12);
    // The message gives the colour of the middle pixel, even when neighbours were accepted as
    // well.
    QVERIFY2(found, qPrintable(QString("%1: %2").arg(probe.what,
                                                      ogltest::describe(image.pixel(at)))));
  }
}

} // namespace

void TestGraphRendering::smallGraphIsDrawnWithItsGlyphsColoursAndBends() {
  const QImage image = draw("small-graph");
  const QColor red(220, 0, 0), green(0, 200, 0), blue(0, 0, 220), borderBlue(0, 0, 255),
      purple(150, 0, 150), grey(90, 90, 90);
  // Probes come in pairs that tell shapes apart. The circle's corner probe is 1.3 * sqrt(2) = 1.84
  // units from the centre, where a square would still be filled. The polyline probe (-3, -4) is
  // halfway from the triangle at (-6, -6) to the bend at (0, -2), and (0, -6) must be empty, so a
  // line that ignored its bend fails twice.
  checkProbes(image, {
      {-6, 6, red, "circle centre"},
      {-6 + 1.3f, 6 + 1.3f, kBackground, "corner of the circle's box"},
      {6, 6, green, "square centre"},
      {6 + 1.4f, 6 + 1.4f, borderBlue, "square corner, inside its border"},
      {6 + 0.9f, 6 + 0.9f, green, "square just inside its border"},
      {-6, -6, blue, "triangle centre"},
      {-6, -6 - 1.3f, blue, "triangle base"},
      {-6 - 1.2f, -6 + 1.2f, kBackground, "beside the triangle's apex"},
      {0, 0, purple, "hexagon centre"},
      {0, 0.95f, purple, "hexagon top vertex region"},
      {0.95f, 0.95f, kBackground, "beside the hexagon's top"},
      {0, 6, grey, "straight edge midpoint", 1},
      {0, -2, grey, "bend of the polyline", 1},
      {-3, -4, grey, "first segment of the polyline", 1},
      {0, -6, kBackground, "where the polyline would run without its bend"},
      {-9, 0, grey, "the curve passes through its bend", 1},
      {-6, 0, kBackground, "where the curve would run straight"},
      {-9.5f, 9.5f, kBackground, "empty corner"},
      {3, 3, kBackground, "empty middle"},
  });
}

void TestGraphRendering::sphereIsShadedFromTheUpperLeft() {
  const QImage image = draw("sphere");
  const QRgb centre = image.pixel(pixelOf(6, -6));
  const QRgb upperLeft = image.pixel(pixelOf(6 - 0.8f, -6 + 0.8f));
  const QRgb lowerRight = image.pixel(pixelOf(6 + 0.8f, -6 - 0.8f));
  // Same hue as its colour (240, 200, 0), lit unevenly.
  QVERIFY2(qBlue(centre) < 40 && qRed(centre) > qGreen(centre), qPrintable(ogltest::describe(centre)));
  // Comparing brightness in one channel leaves the exact shading free: the order must be upper
  // left, centre, lower right, with a drop of more than 40 on the dark side.
  QVERIFY2(qRed(upperLeft) > qRed(centre) && qRed(centre) > qRed(lowerRight) + 40,
           qPrintable(ogltest::describe(upperLeft) + " " + ogltest::describe(centre) + " " +
                      ogltest::describe(lowerRight)));
  QVERIFY(ogltest::near(image.pixel(pixelOf(6 + 1.6f, -6 + 1.6f)), kBackground));
}

void TestGraphRendering::selectionIsHighlightedOnTop() {
  auto *selection = data->graph.getProperty<dov::BooleanProperty>("viewSelection");
  selection->setNodeValue(data->circle, true);
  selection->setEdgeValue(data->straight, true);
  // An unselected node drawn over the selected edge's path would hide it; the selected one wins.
  const Color highlight = composite->getRenderingParameters().getSelectionColor();
  // Alpha is left out, since the probes compare opaque screen colours.
  const QColor selected(highlight.r, highlight.g, highlight.b);
  const QImage image = draw("selection");
  checkProbes(image, {
      {-6, 6, selected, "selected circle"},
      {0, 6, selected, "selected edge"},
      {0, 6.1f, selected, "selected edge is wider than one pixel"},
      {6, 6, QColor(0, 200, 0), "unselected square"},
      {0, -2, QColor(90, 90, 90), "unselected edge"},
  });
}

// The first draw is essential: without it the new values would simply be part of the initial
// build. The probed places at (3, 3) and beside the triangle's apex are background in the
// unchanged graph, so a stale picture cannot pass.
void TestGraphRendering::propertyChangeAfterDrawUpdatesThePicture() {
  draw("before-change");
  data->graph.getProperty<dov::ColorProperty>("viewColor")->setNodeValue(data->circle,
                                                                          Color(0, 160, 160));
  data->graph.getProperty<dov::LayoutProperty>("viewLayout")->setNodeValue(data->hexagon,
                                                                           Coord(3, 3));
  data->graph.getProperty<dov::IntegerProperty>("viewShape")
      ->setNodeValue(data->triangle, dov::GlyphManager::Square);
  const QImage image = draw("after-change");
  checkProbes(image, {
      {-6, 6, QColor(0, 160, 160), "recoloured circle"},
      {3, 3, QColor(150, 0, 150), "moved hexagon"},
      {0, 0, kBackground, "where the hexagon was"},
      {-6 - 1.2f, -6 + 1.2f, QColor(0, 0, 220), "triangle turned square fills its corner"},
  });
}

void TestGraphRendering::cameraMoveRedrawsWithoutRebuilding() {
  dov::GlVertexArrayManager *manager = composite->getInputData()->getGlVertexArrayManager();
  draw("camera-before");
  const unsigned nodes = manager->getNodesRebuildCount(), edges = manager->getEdgesRebuildCount(),
                 uploads = manager->getUploadCount();
  layer->getCamera().strafeLeftRight(-2); // the scene slides 2 units to the right
  const QImage image = draw("camera-after");
  QCOMPARE(manager->getNodesRebuildCount(), nodes);
  QCOMPARE(manager->getEdgesRebuildCount(), edges);
  QCOMPARE(manager->getUploadCount(), uploads);
  // pixelOf() keeps describing the original view, so the circle at x = -6 is now looked up at x =
  // -4.
  QVERIFY(ogltest::near(image.pixel(pixelOf(-6 + 2, 6)), QColor(220, 0, 0)));
  // This point is 1 unit from the circle's old centre and 3 from its new one, so a circle left in
  // place would show here.
  QVERIFY(ogltest::near(image.pixel(pixelOf(-6 - 1, 6)), kBackground));
}

void TestGraphRendering::batchedChangesRebuildOnce() {
  dov::GlVertexArrayManager *manager = composite->getInputData()->getGlVertexArrayManager();
  draw("batch-before");
  const unsigned nodes = manager->getNodesRebuildCount(), edges = manager->getEdgesRebuildCount();
  auto *color = data->graph.getProperty<dov::ColorProperty>("viewColor");
  auto *size = data->graph.getProperty<dov::SizeProperty>("viewSize");
  // Keep checks that can fail out of the held section: they return from the function, and the
  // observers would stay on hold.
  dov::Observable::holdObservers();
  for (int i = 0; i < 100; ++i) {
    color->setNodeValue(data->square, Color(static_cast<unsigned char>(i), 0, 0));
    size->setNodeValue(data->square, dov::Size(2, 2, 2));
  }
  dov::Observable::unholdObservers();
  draw("batch-after");
  // The 200 setter calls above must cost one node rebuild, not one for each notification.
  QCOMPARE(manager->getNodesRebuildCount(), nodes + 1);
  // Node colours and sizes do not move edges.
  QCOMPARE(manager->getEdgesRebuildCount(), edges);

  manager->setHaveToComputeAll(true);
  draw("compute-all");
  // Both totals count from the start of the test: nodes were rebuilt for the batch and again here,
  // edges only here.
  QCOMPARE(manager->getNodesRebuildCount(), nodes + 2);
  QCOMPARE(manager->getEdgesRebuildCount(), edges + 1);
}

void TestGraphRendering::switchingTheLayoutPropertyDrawsTheNewOne() {
  dov::GlVertexArrayManager *manager = composite->getInputData()->getGlVertexArrayManager();
  auto *shared = data->graph.getProperty<dov::LayoutProperty>("viewLayout");
  dov::LayoutProperty mine(&data->graph);
  // Copying first keeps the other nodes and the bends in place, so that the circle is the only
  // difference.
  mine = *shared;
  mine.setNodeValue(data->circle, Coord(-3, 3));
  composite->getInputData()->setElementLayout(&mine);
  QImage image = draw("own-layout");
  QVERIFY(ogltest::near(image.pixel(pixelOf(-3, 3)), QColor(220, 0, 0)));
  QVERIFY(ogltest::near(image.pixel(pixelOf(-6, 6)), kBackground));

  const unsigned nodes = manager->getNodesRebuildCount();
  shared->setNodeValue(data->circle, Coord(-8, -8));
  image = draw("own-layout-after-shared-change");
  // The shared layout is not in use at this point, so changing it must not trigger a rebuild.
  QCOMPARE(manager->getNodesRebuildCount(), nodes);

  // Null means going back to the graph's own "viewLayout". It also takes the local property out of
  // use before it is destroyed at the end of the function.
  composite->getInputData()->setElementLayout(nullptr);
  QCOMPARE(composite->getInputData()->getElementLayout(), shared);
  image = draw("shared-layout-again");
  // The move made while the shared layout was unused has to show up now.
  QVERIFY(ogltest::near(image.pixel(pixelOf(-8, -8)), QColor(220, 0, 0)));
}

void TestGraphRendering::destroyedPropertyOrGraphDoesNotBreakDrawing() {
  draw("before-deletion");
  data->graph.delProperty("viewColor");
  dov::ColorProperty *standIn = composite->getInputData()->getElementColor();
  QVERIFY(standIn);
  // The renderer must have a replacement of its own rather than a pointer to whatever the graph
  // holds under that name.
  QVERIFY(standIn != data->graph.getProperty("viewColor"));
  QImage image = draw("colour-property-deleted");
  // Default colour, black, for every node and edge; positions unchanged.
  QVERIFY(ogltest::near(image.pixel(pixelOf(-6, 6)), QColor(0, 0, 0)));

  // This destroys the graph, so from here on nothing may be reached through data.
  data.reset();
  QVERIFY(!composite->getGraph());
  image = draw("graph-deleted");
  QVERIFY(ogltest::near(image.pixel(pixelOf(-6, 6)), kBackground));

  // The entity outlives its graph; clearing the scene then must not trip over the stand-ins.
  widget->makeCurrent();
  widget->getScene()->clearLayersList();
  QVERIFY(!widget->getScene()->getGlGraphComposite());
}

QTEST_MAIN(TestGraphRendering)
#include "tst_GraphRendering.moc"
