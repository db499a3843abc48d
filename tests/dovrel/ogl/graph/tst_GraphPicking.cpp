// Picking nodes and edges where they are drawn: single pixels, rectangles, overlapping glyphs, a
// perspective camera, and every pixel of a rendered picture against the pick at that pixel.

#include "GraphSceneTest.h"

#include <map>
#include <set>

using dov::Color;
using dov::Coord;
using dov::SelectedEntity;
using graphtest::pixelOf;

class TestGraphPicking : public GraphSceneTest {
  Q_OBJECT

private slots:
  void pickAtOnePixel_data();
  void pickAtOnePixel();
  void rectanglePicksEverythingItTouches();
  void overlappingNodesPickTheOneOnTop();
  void pickingAgreesWithEveryDrawnPixel();
  void perspectiveCameraPicksWhatItShows();
};

void TestGraphPicking::pickAtOnePixel_data() {
  QTest::addColumn<float>("x");
  QTest::addColumn<float>("y");
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("element");
  const int nodeType = SelectedEntity::NODE_SELECTED, edgeType = SelectedEntity::EDGE_SELECTED,
            none = SelectedEntity::UNKNOW_SELECTED;
  QTest::newRow("circle centre") << -6.f << 6.f << nodeType << "circle";
  QTest::newRow("inside the circle near its rim") << -6 + 1.0f << 6 + 1.0f << nodeType << "circle";
  QTest::newRow("corner of the circle's box") << -6 + 1.35f << 6 + 1.35f << none << "";
  QTest::newRow("square corner") << 6 + 1.45f << 6 - 1.45f << nodeType << "square";
  QTest::newRow("triangle base corner") << -6 - 1.4f << -6 - 1.4f << nodeType << "triangle";
  QTest::newRow("beside the triangle's apex") << -6 - 1.2f << -6 + 1.2f << none << "";
  QTest::newRow("hexagon") << 0.f << 0.f << nodeType << "hexagon";
  QTest::newRow("straight edge") << 0.f << 6.f << edgeType << "straight";
  QTest::newRow("two pixels beside it") << 0.f << 6.2f << edgeType << "straight";
  QTest::newRow("six pixels beside it") << 0.f << 6.6f << none << "";
  QTest::newRow("node over the end of its edge") << -6 + 1.2f << 6.f << nodeType << "circle";
  QTest::newRow("bend of the polyline") << 0.f << -2.f << edgeType << "bent";
  QTest::newRow("curve at its bend") << -9.f << 0.f << edgeType << "curved";
  QTest::newRow("chord of the curve") << -6.f << 0.f << none << "";
  QTest::newRow("empty space") << 3.f << 3.f << none << "";
}

void TestGraphPicking::pickAtOnePixel() {
  QFETCH(float, x);
  QFETCH(float, y);
  QFETCH(int, type);
  QFETCH(QString, element);
  const std::map<QString, unsigned> ids = {
      {"circle", data->circle.id},     {"square", data->square.id}, {"triangle", data->triangle.id},
      {"hexagon", data->hexagon.id},   {"straight", data->straight.id}, {"bent", data->bent.id},
      {"curved", data->curved.id}};
  widget->grabScene();
  SelectedEntity picked;
  const QPoint at = pixelOf(x, y);
  const bool found = widget->pickNodesEdges(at.x(), at.y(), picked, nullptr);
  QCOMPARE(found, type != SelectedEntity::UNKNOW_SELECTED);
  QCOMPARE(static_cast<int>(picked.getEntityType()), type);
  if (found) {
    QCOMPARE(picked.getComplexEntityId(), ids.at(element));
    QCOMPARE(picked.getGraph(), &data->graph);
    QCOMPARE(picked.getSimpleEntity(), static_cast<dov::GlSimpleEntity *>(composite));
  }
}

void TestGraphPicking::rectanglePicksEverythingItTouches() {
  // The top 70 pixels: world y from 3 to 10.
  std::vector<SelectedEntity> nodes, edges;
  QVERIFY(widget->pickNodesEdges(0, 0, 200, 70, nodes, edges, nullptr));
  std::set<unsigned> nodeIds, edgeIds;
  for (const SelectedEntity &entity : nodes)
    nodeIds.insert(entity.getComplexEntityId());
  for (const SelectedEntity &entity : edges)
    edgeIds.insert(entity.getComplexEntityId());
  QCOMPARE(nodeIds, (std::set<unsigned>{data->circle.id, data->square.id}));
  QCOMPARE(edgeIds, (std::set<unsigned>{data->straight.id, data->curved.id}));

  nodes.clear();
  edges.clear();
  // Only the rim of the square's box, outside the circle: the square alone.
  QVERIFY(widget->pickNodesEdges(pixelOf(7.3f, 0).x(), pixelOf(0, 7.4f).y(), 3, 3, nodes, edges));
  QCOMPARE(nodes.size(), std::size_t(1));
  QCOMPARE(nodes.front().getNode(), data->square);
  QVERIFY(edges.empty());
}

void TestGraphPicking::overlappingNodesPickTheOneOnTop() {
  auto *layout = data->graph.getProperty<dov::LayoutProperty>("viewLayout");
  layout->setNodeValue(data->hexagon, Coord(-5.5f, 6));
  SelectedEntity picked;
  const QPoint overlap = pixelOf(-5.7f, 6);
  QVERIFY(widget->pickNodesEdges(overlap.x(), overlap.y(), picked));
  QCOMPARE(picked.getNode(), data->hexagon); // added last, drawn last
  data->graph.getProperty<dov::BooleanProperty>("viewSelection")->setNodeValue(data->circle, true);
  QVERIFY(widget->pickNodesEdges(overlap.x(), overlap.y(), picked));
  QCOMPARE(picked.getNode(), data->circle); // the selection is drawn over the rest
  const QImage image = widget->grabScene();
  graphtest::savePicture(image, "overlap-selected-on-top");
  const Color highlight = composite->getRenderingParameters().getSelectionColor();
  QVERIFY(ogltest::near(image.pixel(overlap), QColor(highlight.r, highlight.g, highlight.b)));
}

void TestGraphPicking::pickingAgreesWithEveryDrawnPixel() {
  // Glyphs of every kind, of odd sizes and positions, some overlapping, some tiny, some with a
  // border, each with its own colour; edges hidden. Positions are off the pixel grid so that no
  // straight outline runs exactly through a row of pixel centres, where either answer is right.
  dov::Graph graph;
  auto *layout = graph.getProperty<dov::LayoutProperty>("viewLayout");
  auto *size = graph.getProperty<dov::SizeProperty>("viewSize");
  auto *shape = graph.getProperty<dov::IntegerProperty>("viewShape");
  auto *color = graph.getProperty<dov::ColorProperty>("viewColor");
  auto *borderWidth = graph.getProperty<dov::DoubleProperty>("viewBorderWidth");
  std::map<QRgb, unsigned> nodeOfColour;
  const int glyphs = static_cast<int>(dov::GlyphManager::getInst().glyphIds().size());
  for (int i = 0; i < 40; ++i) {
    const dov::node n = graph.addNode();
    const float x = -9.3137f + (i % 8) * 2.37f + (i / 8) * 0.31f,
                y = -8.7291f + (i / 8) * 3.9f;
    layout->setNodeValue(n, Coord(x, y));
    const float w = i % 7 == 6 ? 0.12f : 1.1f + (i % 5) * 0.53f;
    size->setNodeValue(n, dov::Size(w, w * (i % 3 == 0 ? 0.6f : 1.f), 1));
    shape->setNodeValue(n, i % glyphs);
    // 3D glyphs are shaded; they keep flat 2D glyphs' colours out of this comparison.
    const Color c(static_cast<unsigned char>(40 + i * 5), static_cast<unsigned char>(200 - i * 4),
                  static_cast<unsigned char>(i * 6));
    color->setNodeValue(n, c);
    if (i % 4 == 1)
      borderWidth->setNodeValue(n, 1);
    nodeOfColour[qRgb(c.r, c.g, c.b)] = n.id;
  }
  graph.getProperty<dov::ColorProperty>("viewBorderColor")->setAllNodeValue(Color(0, 0, 0));
  auto *all = new dov::GlGraphComposite(&graph);
  dov::GlGraphRenderingParameters parameters = all->getRenderingParameters();
  parameters.setDisplayEdges(false);
  all->setRenderingParameters(parameters);
  layer->addGlEntity(all, "Graph"); // replaces the small graph
  const QImage image = widget->grabScene();
  graphtest::savePicture(image, "picking-glyphs");

  int mismatches = 0, covered = 0;
  for (int py = 0; py < image.height(); ++py)
    for (int px = 0; px < image.width(); ++px) {
      const QRgb pixel = image.pixel(px, py) & 0xffffff;
      SelectedEntity picked;
      const bool found = widget->pickNodesEdges(px, py, picked);
      if (pixel == (qRgb(255, 255, 255) & 0xffffff)) {
        mismatches += found;
        continue;
      }
      ++covered;
      // A coloured pixel is the glyph of some node (its fill, border or shade): that node, or
      // for a shaded glyph some node, must be picked.
      auto owner = nodeOfColour.find(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
      if (!found || (owner != nodeOfColour.end() && picked.getNode().id != owner->second))
        ++mismatches;
    }
  QVERIFY(covered > 2000);
  // Only pixels whose centre lies exactly on an outline may go either way.
  QVERIFY2(mismatches <= 4, qPrintable(QString("%1 of %2").arg(mismatches).arg(covered)));
}

void TestGraphPicking::perspectiveCameraPicksWhatItShows() {
  // Looking at the scene from the side and above: glyphs still face the camera.
  dov::Camera &camera = layer->getCamera();
  camera.set3D(true);
  camera.setCenter(Coord(0, 0, 0));
  camera.setEyes(Coord(0, -20, 20));
  camera.setUp(Coord(0, 1, 1));
  camera.setZoomFactor(0.5);
  const QImage image = widget->grabScene();
  graphtest::savePicture(image, "perspective");
  for (const dov::node n : {data->circle, data->sphere, data->hexagon}) {
    const Coord at = camera.worldTo2DViewport(
        data->graph.getProperty<dov::LayoutProperty>("viewLayout")->getNodeValue(n));
    SelectedEntity picked;
    QVERIFY(widget->pickNodesEdges(static_cast<int>(at.x), static_cast<int>(at.y), picked));
    QCOMPARE(picked.getNode(), n);
    QVERIFY(!ogltest::near(image.pixel(static_cast<int>(at.x), static_cast<int>(at.y)),
                           graphtest::kBackground));
  }
}

QTEST_MAIN(TestGraphPicking)
#include "tst_GraphPicking.moc"
