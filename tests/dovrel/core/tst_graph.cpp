/*
 * Checks how a graph numbers its nodes, drops edges along with their ends, refuses impossible
 * edges, and creates, finds and lists typed properties. Every test builds its own graphs, so none
 * depends on what another left behind. The bulk edge test takes two graphs through the same steps,
 * with addEdge as the reference for addEdges.
 */
#include "dovrel/core/Graph.h"

#include <QtTest>

using namespace dov;

class TestGraph : public QObject {
  Q_OBJECT
private slots:
  void iteratesInAscendingIdOrderAfterDeletions();
  void deletingANodeDeletesItsEdges();
  void edgesNeedExistingEnds();
  void edgesAddedInBulkAreAddedOneByOne();
  void getPropertyCreatesOnceAndChecksType();
  void propertyNamesAreSortedAndPrivateOnesUnlisted();
  void addPropertyOfTypeKnowsEveryTypeName();
};

void TestGraph::iteratesInAscendingIdOrderAfterDeletions() {
  Graph g;
  std::vector<node> added = g.addNodes(6);
  g.delNode(added[1]);
  g.delNode(added[4]);
  const node late = g.addNode();

  std::vector<unsigned> ids;
  for (node n : g.nodes())
    ids.push_back(n.id);
  // Six nodes take ids 0 to 5; without 1 and 4 that leaves 0, 2, 3 and 5, and the late node gets 6
  // instead of filling a gap.
  QCOMPARE(ids, (std::vector<unsigned>{0, 2, 3, 5, 6}));
  QCOMPARE(late.id, 6u); // ids are never reused
  QCOMPARE(g.numberOfNodes(), 5u);
  QCOMPARE(g.getOneNode(), added[0]);
  QVERIFY(!g.isElement(added[1]));
  QVERIFY(g.isElement(late));
}

void TestGraph::deletingANodeDeletesItsEdges() {
  Graph g;
  std::vector<node> n = g.addNodes(3);
  const edge a = g.addEdge(n[0], n[1]);
  const edge b = g.addEdge(n[1], n[2]);
  const edge c = g.addEdge(n[2], n[0]);
  const edge loop = g.addEdge(n[1], n[1]);
  // The loop counts once although both its ends are n[1]: a, b and loop make 3.
  QCOMPARE(g.deg(n[1]), 3u);

  g.delNode(n[1]);
  QVERIFY(!g.isElement(a) && !g.isElement(b) && !g.isElement(loop));
  QVERIFY(g.isElement(c));
  QCOMPARE(g.numberOfEdges(), 1u);
  QCOMPARE(g.edges(), std::vector<edge>{c});
  QCOMPARE(g.source(c), n[2]);
  QCOMPARE(g.target(c), n[0]);
  QCOMPARE(g.opposite(c, n[2]), n[0]);
  QCOMPARE(g.incidentEdges(n[0]), std::vector<edge>{c});
}

void TestGraph::edgesNeedExistingEnds() {
  Graph g;
  const node a = g.addNode();
  const node gone = g.addNode();
  g.delNode(gone);
  QVERIFY(!g.addEdge(a, gone).isValid());
  QVERIFY(!g.addEdge(a, node(99)).isValid());
  QCOMPARE(g.numberOfEdges(), 0u);
}

namespace {

// The events a graph sends, each as its type and id.
class EventLog : public Observer {
public:
  // Packs an event into one number, type * 1000 + id, which is unambiguous while ids stay below
  // 1000.
  void treatEvents(const std::vector<Event> &events) override {
    for (const Event &event : events)
      log.push_back(int(event.type) * 1000 + int(event.id));
  }
  std::vector<int> log;
};

} // namespace

void TestGraph::edgesAddedInBulkAreAddedOneByOne() {
  Graph one, bulk;
  EventLog oneLog, bulkLog;
  // Takes id 0 in both graphs and is deleted before the observers are attached, so the logs miss
  // its events and the remaining nodes have ids 1 to 3.
  const node gone = one.addNode(), goneToo = bulk.addNode();
  std::vector<node> n = one.addNodes(3), m = bulk.addNodes(3);
  one.delNode(gone);
  bulk.delNode(goneToo);
  one.addObserver(&oneLog);
  bulk.addObserver(&bulkLog);
  // Indices into n and m, with -1 for the deleted node. A valid pair follows the refused one, so
  // the bulk call must carry on past it and still return an invalid edge in its place.
  const std::vector<std::pair<int, int>> ends = {{0, 1}, {1, 1}, {2, 0}, {-1, 0}, {1, 2}};
  std::vector<edge> expected;
  std::vector<std::pair<node, node>> pairs;
  for (const auto &[s, t] : ends) {
    expected.push_back(one.addEdge(s < 0 ? gone : n[s], n[t]));
    pairs.emplace_back(s < 0 ? goneToo : m[s], m[t]);
  }
  QCOMPARE(bulk.addEdges(pairs), expected);
  QCOMPARE(bulkLog.log, oneLog.log);
  QCOMPARE(bulk.edges(), one.edges());
  for (std::size_t i = 0; i < n.size(); ++i)
    QCOMPARE(bulk.incidentEdges(m[i]), one.incidentEdges(n[i]));
  // Node id minus 1 is the index: the edge made from {2, 0} runs from id 3 to id 1, which maps to
  // m[2] and m[0].
  for (edge e : one.edges())
    QCOMPARE(bulk.ends(e), std::make_pair(m[one.source(e).id - 1], m[one.target(e).id - 1]));
}

void TestGraph::getPropertyCreatesOnceAndChecksType() {
  Graph g;
  QVERIFY(!g.existProperty("latitude"));
  DoubleProperty *latitude = g.getProperty<DoubleProperty>("latitude");
  QVERIFY(latitude);
  QVERIFY(g.existProperty("latitude"));
  QCOMPARE(g.getProperty<DoubleProperty>("latitude"), latitude);
  QCOMPARE(g.getProperty("latitude"), static_cast<PropertyInterface *>(latitude));
  QCOMPARE(latitude->getTypename(), std::string("double"));
  QCOMPARE(latitude->getGraph(), &g);
  // The name is taken by a double property: asking for a string one gives nothing.
  QVERIFY(!g.getProperty<StringProperty>("latitude"));
  g.delProperty("latitude");
  QVERIFY(!g.existProperty("latitude"));
}

void TestGraph::propertyNamesAreSortedAndPrivateOnesUnlisted() {
  Graph g;
  g.getProperty<StringProperty>("name");
  g.getProperty<LayoutProperty>("viewLayout");
  g.getProperty<ColorProperty>("viewColor");
  // Built directly on the graph and without a name, so it is not listed. Declared after g, it is
  // also destroyed before it.
  LayoutProperty privateLayout(&g);
  privateLayout.setNodeValue(g.addNode(), Coord(1, 2, 3));
  QCOMPARE(g.getProperties(), (std::vector<std::string>{"name", "viewColor", "viewLayout"}));
  QVERIFY(privateLayout.getName().empty());
}

void TestGraph::addPropertyOfTypeKnowsEveryTypeName() {
  Graph g;
  for (const std::string &type : Graph::propertyTypeNames()) {
    PropertyInterface *p = g.addPropertyOfType(type, "p_" + type);
    QVERIFY2(p, type.c_str());
    QCOMPARE(p->getTypename(), type);
  }
  QVERIFY(!g.addPropertyOfType("quaternion", "q"));
  // Even the same type is refused here, whereas getProperty hands back the existing property. This
  // relies on the loop having made p_double.
  QVERIFY(!g.addPropertyOfType("double", "p_double")); // name taken
}

QTEST_APPLESS_MAIN(TestGraph)
#include "tst_graph.moc"
