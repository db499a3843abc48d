// First positions, sizes and colours for graphs opened without them.

#include "dovrel/core/Graph.h"
#include "dovrel/gui/views/InitialNodeLayout.h"

#include <QtTest>

using dov::Coord;

class TestInitialNodeLayout : public QObject {
  Q_OBJECT
private slots:
  void nodesWithoutPositionsGoOnACircle();
  void longitudeAndLatitudeGiveThePositions();
  void existingValuesAreKept();
};

void TestInitialNodeLayout::nodesWithoutPositionsGoOnACircle() {
  dov::Graph graph;
  graph.addNodes(12);
  QVERIFY(dov::InitialNodeLayout::applyIfMissing(&graph));
  auto *layout = graph.getProperty<dov::LayoutProperty>("viewLayout");
  // The circle is centred on the origin, so the norm of a node's position is the radius. For 12
  // nodes, a spacing of 2 along the arc gives 24 / (2 pi) = 3.82 and a straight distance of 1.98,
  // within the 0.05 allowed below.
  const float radius = layout->getNodeValue(graph.nodes()[0]).norm();
  QVERIFY(radius > 1);
  for (dov::node n : graph.nodes())
    QVERIFY(std::abs(layout->getNodeValue(n).norm() - radius) < 1e-3f);
  // Neighbours two units apart, the first node on top: no two nodes overlap at size 1.
  QVERIFY(
      std::abs(layout->getNodeValue(graph.nodes()[0]).dist(layout->getNodeValue(graph.nodes()[1])) -
               2) < 0.05f);
  QVERIFY(layout->getNodeValue(graph.nodes()[0]).y > radius - 1e-3f);
  QCOMPARE(graph.getProperty<dov::SizeProperty>("viewSize")->getNodeValue(graph.nodes()[0]),
           dov::Size(1, 1, 1));
  QVERIFY(graph.existProperty("viewColor"));
  // All on one point counts as no positions.
  layout->setAllNodeValue(Coord(3, 3));
  // The property exists by now and is set on all nodes, so the search for missing positions must
  // look at the values and not just at the property's existence.
  QVERIFY(dov::InitialNodeLayout::applyIfMissing(&graph));
  QVERIFY(layout->getNodeValue(graph.nodes()[0]) != layout->getNodeValue(graph.nodes()[1]));
}

void TestInitialNodeLayout::longitudeAndLatitudeGiveThePositions() {
  dov::Graph graph;
  const std::vector<dov::node> nodes = graph.addNodes(4);
  auto *latitude = graph.getProperty<dov::DoubleProperty>("latitude");
  auto *longitude = graph.getProperty<dov::DoubleProperty>("longitude");
  // Pairs are latitude, then longitude; positions are the other way round, x from longitude and y
  // from latitude, so the second place becomes (-74, 40.71).
  const double places[4][2] = {{48.85, 2.35}, {40.71, -74.0}, {-33.87, 151.21}, {35.68, 139.69}};
  for (int i = 0; i < 4; ++i) {
    latitude->setNodeValue(nodes[i], places[i][0]);
    longitude->setNodeValue(nodes[i], places[i][1]);
  }
  QVERIFY(dov::InitialNodeLayout::applyIfMissing(&graph));
  auto *layout = graph.getProperty<dov::LayoutProperty>("viewLayout");
  QCOMPARE(layout->getNodeValue(nodes[1]), Coord(-74.0f, 40.71f));
  QCOMPARE(layout->getNodeValue(nodes[2]), Coord(151.21f, -33.87f));
  // Sizes follow the spacing of the points: about half their mean distance.
  const float side = graph.getProperty<dov::SizeProperty>("viewSize")->getNodeValue(nodes[0]).w;
  // The bounds are loose, but the fixed size of 1 used on the circle would fail; it would hardly
  // be visible across these 225 units of longitude.
  QVERIFY2(side > 10 && side < 60, qPrintable(QString::number(side)));
}

void TestInitialNodeLayout::existingValuesAreKept() {
  dov::Graph graph;
  const std::vector<dov::node> nodes = graph.addNodes(2);
  auto *layout = graph.getProperty<dov::LayoutProperty>("viewLayout");
  // One node is placed and the other stays at the origin: two distinct points count as a layout,
  // so nothing may be moved.
  layout->setNodeValue(nodes[0], Coord(1, 2));
  graph.getProperty<dov::SizeProperty>("viewSize")->setAllNodeValue(dov::Size(4, 4, 4));
  graph.getProperty<dov::ColorProperty>("viewColor")->setAllNodeValue(dov::Color(1, 2, 3));
  // False says that nothing was missing: positions, sizes and colours were all set beforehand.
  QVERIFY(!dov::InitialNodeLayout::applyIfMissing(&graph));
  QCOMPARE(layout->getNodeValue(nodes[0]), Coord(1, 2));
  QCOMPARE(layout->getNodeValue(nodes[1]), Coord(0, 0));

  dov::Graph empty;
  // An empty graph has nothing to place; the call must also leave no viewLayout behind.
  QVERIFY(!dov::InitialNodeLayout::applyIfMissing(&empty));
  QVERIFY(!empty.existProperty("viewLayout"));
}

QTEST_MAIN(TestInitialNodeLayout)
#include "tst_initialnodelayout.moc"
