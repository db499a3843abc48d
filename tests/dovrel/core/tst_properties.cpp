/*
 * Checks how properties store, default, copy, measure and parse the values of nodes and edges.
 * Most tests set values through the typed calls and read them back, while the last two work on
 * text through PropertyInterface, once per row of their _data function. Properties come either
 * from the graph by name or as nameless local objects, and the assignment test uses one of each to
 * show that values move across while the name stays.
 */
#include "dovrel/core/Graph.h"

#include <QtTest>

using namespace dov;

class TestProperties : public QObject {
  Q_OBJECT
private slots:
  void defaultsApplyToElementsWithoutValues();
  void setAllNodeValueReplacesEveryValue();
  void valuesSetTogetherAreSetOneByOne();
  void assignmentCopiesValuesButKeepsIdentity();
  void layoutBoundingBoxCoversNodesAndBends();
  void textFormsRoundTrip_data();
  void textFormsRoundTrip();
  void malformedTextIsRefusedAndLeavesValue_data();
  void malformedTextIsRefusedAndLeavesValue();
};

void TestProperties::defaultsApplyToElementsWithoutValues() {
  Graph g;
  const node a = g.addNode(), b = g.addNode();
  SizeProperty *size = g.getProperty<SizeProperty>("viewSize");
  QCOMPARE(size->getNodeValue(a), Size(1, 1, 1));
  size->setNodeValue(b, Size(2, 3, 4));
  const node c = g.addNode(); // added after a value was stored
  QCOMPARE(size->getNodeValue(b), Size(2, 3, 4));
  QCOMPARE(size->getNodeValue(c), Size(1, 1, 1));
  BooleanProperty *flag = g.getProperty<BooleanProperty>("viewSelection");
  flag->setNodeValue(c, true);
  // A const reference binds to a stored bool as well as to a returned temporary, whose life it
  // extends to the end of the scope.
  const bool &stored = flag->getNodeValue(c);
  QVERIFY(stored);
  QVERIFY(!flag->getNodeValue(a));
}

void TestProperties::setAllNodeValueReplacesEveryValue() {
  Graph g;
  std::vector<node> n = g.addNodes(3);
  IntegerProperty shape(&g);
  shape.setNodeValue(n[1], 7);
  // Replaces the 7 stored for n[1] and becomes the new default too, so the node added below also
  // reads 2.
  shape.setAllNodeValue(2);
  for (node x : n)
    QCOMPARE(shape.getNodeValue(x), 2);
  QCOMPARE(shape.getNodeValue(g.addNode()), 2);
  QCOMPARE(shape.getNodeDefaultValue(), 2);
}

namespace {

// The value events a property sends, each as its type and id.
class ValueEvents : public Observer {
public:
  // Appends over all calls, so the list shows the order of events but not how they were batched.
  void treatEvents(const std::vector<Event> &events) override {
    for (const Event &event : events)
      seen.emplace_back(int(event.type), event.id);
  }
  std::vector<std::pair<int, unsigned>> seen;
};

} // namespace

void TestProperties::valuesSetTogetherAreSetOneByOne() {
  Graph g;
  std::vector<node> n = g.addNodes(4);
  const edge e = g.addEdge(n[0], n[1]);
  // Values must come out the same with and without listeners. The properties are new in each
  // round, so nothing carries over from the first.
  for (bool observed : {false, true}) {
    StringProperty together(&g), oneByOne(&g);
    ValueEvents heardTogether, heardOneByOne;
    if (observed) {
      together.addObserver(&heardTogether);
      oneByOne.addObserver(&heardOneByOne);
    }
    together.setAllNodeValue("default");
    oneByOne.setAllNodeValue("default");
    // The invalid node in the middle must be skipped together with its value "none"; if only the
    // node were dropped, n[0] would get "none" instead of "a".
    const std::vector<node> some = {n[2], node(), n[0]};
    together.setNodeValues(some, {"c", "none", "a"});
    for (std::size_t i = 0; i < some.size(); ++i)
      oneByOne.setNodeValue(some[i], std::vector<std::string>{"c", "none", "a"}[i]);
    together.setEdgeValues({e}, {"e"});
    oneByOne.setEdgeValue(e, "e");
    for (node x : g.nodes())
      QCOMPARE(together.getNodeValue(x), oneByOne.getNodeValue(x));
    // n[3] is not in the list, so it keeps the default.
    QCOMPARE(together.getNodeValue(n[3]), std::string("default"));
    QCOMPARE(together.getEdgeValue(e), std::string("e"));
    QCOMPARE(heardTogether.seen, heardOneByOne.seen);
    // Four events: one for setting all nodes, one each for n[2] and n[0], and one for e. The
    // invalid node sends none.
    QCOMPARE(heardTogether.seen.size(), observed ? std::size_t(4) : std::size_t(0));
  }
}

void TestProperties::assignmentCopiesValuesButKeepsIdentity() {
  Graph g;
  const node a = g.addNode(), b = g.addNode();
  const edge e = g.addEdge(a, b);
  LayoutProperty *shared = g.getProperty<LayoutProperty>("viewLayout");
  shared->setNodeValue(a, Coord(1, 2, 0));
  shared->setAllEdgeValue({});
  shared->setEdgeValue(e, {Coord(5, 5, 0), Coord(6, 6, 0)});

  LayoutProperty copy(&g);
  copy.setNodeValue(b, Coord(9, 9, 9)); // overwritten by the assignment
  // Copies into an object that already exists, so what copy held before must go, including values
  // for nodes that shared never set.
  copy = *shared;
  QVERIFY(copy.getName().empty());
  QCOMPARE(copy.getNodeValue(a), Coord(1, 2, 0));
  // shared has no value of its own for b, so its default replaces the 9, 9, 9.
  QCOMPARE(copy.getNodeValue(b), Coord());
  QCOMPARE(copy.getEdgeValue(e).size(), std::size_t(2));

  // The copy is independent of its source.
  copy.setNodeValue(a, Coord(-1, -1, -1));
  QCOMPARE(shared->getNodeValue(a), Coord(1, 2, 0));
  *shared = copy;
  QCOMPARE(shared->getNodeValue(a), Coord(-1, -1, -1));
  // The graph finds the property by this name, so assigning from a nameless one must not clear it.
  QCOMPARE(shared->getName(), std::string("viewLayout"));
}

void TestProperties::layoutBoundingBoxCoversNodesAndBends() {
  Graph g;
  const node a = g.addNode(), b = g.addNode();
  const edge e = g.addEdge(a, b);
  LayoutProperty layout(&g);
  layout.setNodeValue(a, Coord(-1, 0, 0));
  layout.setNodeValue(b, Coord(2, 3, 0));
  layout.setEdgeValue(e, {Coord(0, -4, 1)});
  const BoundingBox box = layout.computeBoundingBox();
  // The bend gives y = -4 here and z = 1 in the maximum; from the nodes alone the box would run
  // from (-1, 0, 0) to (2, 3, 0).
  QCOMPARE(box.min(), Coord(-1, -4, 0));
  QCOMPARE(box.max(), Coord(2, 3, 1));
  // Without a graph there is nothing to enclose, and the box comes out invalid.
  QVERIFY(!LayoutProperty(nullptr).computeBoundingBox().isValid());
}

// The text is compared character for character after the round trip, so a row must hold exactly
// the form the property writes, for instance no spaces after commas.
void TestProperties::textFormsRoundTrip_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("text");
  // Must not come back with the digits of the nearest binary fraction, such as
  // 0.10000000000000001.
  QTest::newRow("double shortest") << "double" << "0.1";
  QTest::newRow("double exponent") << "double" << "1e-07";
  QTest::newRow("double negative") << "double" << "-0.596805";
  QTest::newRow("int") << "int" << "-42";
  QTest::newRow("bool") << "bool" << "true";
  // A string is its own text form: quotes, commas and line breaks are neither escaped nor
  // stripped.
  QTest::newRow("string with separators") << "string" << "a, \"b\"\n(c)";
  QTest::newRow("coord") << "layout" << "(1.5,-2,0.25)";
  QTest::newRow("size") << "size" << "(1,2,3)";
  QTest::newRow("color") << "color" << "(255,0,128,64)";
}

void TestProperties::textFormsRoundTrip() {
  QFETCH(QString, type);
  QFETCH(QString, text);
  Graph g;
  const node n = g.addNode();
  // Each row gets a new graph, so the name "p" is free. The type column must hold a name
  // addPropertyOfType knows, as it gives null for others.
  PropertyInterface *p = g.addPropertyOfType(type.toStdString(), "p");
  QVERIFY(p->setNodeStringValue(n, text.toStdString()));
  QCOMPARE(QString::fromStdString(p->getNodeStringValue(n)), text);
}

void TestProperties::malformedTextIsRefusedAndLeavesValue_data() {
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("text");
  QTest::newRow("double word") << "double" << "twelve";
  // Starts with a valid number, so the parser has to check that it used up the whole text.
  QTest::newRow("double trailing") << "double" << "1.5x";
  QTest::newRow("double comma decimal") << "double" << "1,5";
  // Guards against dropping a leading plus and then reading the rest, -5, as a number.
  QTest::newRow("double two signs") << "double" << "+-5";
  QTest::newRow("int fraction") << "int" << "1.5";
  QTest::newRow("int two signs") << "int" << "+-5";
  QTest::newRow("coord two signs") << "layout" << "(+-1,2,3)";
  // Far above 2147483647, the largest 32-bit int; it must be refused, not wrapped or clamped.
  QTest::newRow("int overflow") << "int" << "99999999999";
  QTest::newRow("bool") << "bool" << "yes please";
  QTest::newRow("coord short") << "layout" << "(1,2)";
  QTest::newRow("coord open") << "layout" << "(1,2,3";
  // One past 255, the highest value of a colour component.
  QTest::newRow("color range") << "color" << "(256,0,0,0)";
  QTest::newRow("color hex") << "color" << "#12345";
}

void TestProperties::malformedTextIsRefusedAndLeavesValue() {
  QFETCH(QString, type);
  QFETCH(QString, text);
  Graph g;
  const node n = g.addNode();
  PropertyInterface *p = g.addPropertyOfType(type.toStdString(), "p");
  // Read back as text before the attempt, so the test need not know the default of each type.
  const std::string before = p->getNodeStringValue(n);
  QVERIFY(!p->setNodeStringValue(n, text.toStdString()));
  QCOMPARE(p->getNodeStringValue(n), before);
}

QTEST_APPLESS_MAIN(TestProperties)
#include "tst_properties.moc"
