/*
 * Opens graph files through the one entry point that picks a reader from the file name. One test
 * writes tiny files into a temporary folder to pin down how names, letter case and edge tables
 * beside node tables are treated. The others open the example files of the source tree and check
 * their counts, property types and a few known values, so an edit to an example must be matched
 * here.
 */
#include "dovrel/core/io/GraphFile.h"

#include "StringOutput.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dov;

namespace {

// Returns void because QVERIFY leaves the function with a plain return. A failure here ends the
// helper, not the test that called it. The file is closed on return, so the bytes can be read at
// once.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

const QByteArray minimalGraphML =
    "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"><graph><node id=\"a\"/></graph>"
    "</graphml>";

// Prints the reader's message before returning null, since the callers check just the pointer.
std::unique_ptr<Graph> openExample(const char *name) {
  GraphFileError error;
  auto g = openGraphFile(std::string(DOV_SOURCE_DIR "/examples/") + name, &error);
  if (!g)
    qWarning("%s", error.text().c_str());
  return g;
}

} // namespace

class TestGraphFile : public QObject {
  Q_OBJECT
private slots:
  void opensByExtension();
  void airportsExampleHasTheWholeNetwork();
  void otherExamplesOpen();
};

void TestGraphFile::opensByExtension() {
  QTemporaryDir dir;
  // The mixed case here and in alone.CSV checks that extensions match whatever their case.
  writeFile(dir.filePath("a.GraphML"), minimalGraphML);
  writeFile(dir.filePath("b.xml"), minimalGraphML);
  writeFile(dir.filePath("t.csv"), "id\nx\ny\n");
  // x,y and y,x join the same two nodes in opposite directions and must stay two edges.
  writeFile(dir.filePath("t.edges.csv"), "source,target\nx,y\ny,x\n");
  writeFile(dir.filePath("alone.CSV"), "id\nx\n");
  // The content is valid GraphML, so the refusal checked below comes from the name.
  writeFile(dir.filePath("g.txt"), minimalGraphML);

  GraphFileError error;
  for (const char *name : {"a.GraphML", "b.xml"}) {
    auto g = openGraphFile(dir.filePath(name).toStdString(), &error);
    QVERIFY2(g && g->numberOfNodes() == 1, name);
  }
  // The edge table beside a node table is found from either name.
  for (const char *name : {"t.csv", "t.edges.csv"}) {
    auto g = openGraphFile(dir.filePath(name).toStdString(), &error);
    QVERIFY2(g, error.text().c_str());
    QCOMPARE(g->numberOfEdges(), 2u);
  }
  auto alone = openGraphFile(dir.filePath("alone.CSV").toStdString(), &error);
  QVERIFY2(alone && alone->numberOfEdges() == 0, error.text().c_str());
  QCOMPARE(edgeTablePath("dir/alone.CSV"), std::string("dir/alone.edges.csv"));

  QVERIFY(!openGraphFile(dir.filePath("g.txt").toStdString(), &error));
  QCOMPARE(error.file, dir.filePath("g.txt").toStdString());
  QVERIFY2(error.message.find(".graphml, .xml or .csv") != std::string::npos, error.text().c_str());
}

void TestGraphFile::airportsExampleHasTheWholeNetwork() {
  auto g = openExample("us-airports.graphml");
  QVERIFY(g);
  QCOMPARE(g->numberOfNodes(), 305u);
  QCOMPARE(g->numberOfEdges(), 5366u);
  const std::vector<std::pair<const char *, const char *>> types = {
      {"latitude", "double"}, {"longitude", "double"}, {"name", "string"}, {"code", "string"},
      {"city", "string"},     {"state", "string"},     {"count", "int"},
      {"viewSize", "size"},   {"viewColor", "color"}};
  // The property name is put on both sides so that a failed comparison shows which one differs.
  // The parentheses are needed: without them the right side would add two character pointers.
  for (const auto &[name, type] : types)
    QCOMPARE(name + (": " + g->getProperty(name)->getTypename()),
             name + (": " + std::string(type)));
  QCOMPARE(g->getProperties().size(), types.size());

  auto *code = g->getProperty<StringProperty>("code");
  auto *latitude = g->getProperty<DoubleProperty>("latitude");
  auto *longitude = g->getProperty<DoubleProperty>("longitude");
  auto *count = g->getProperty<IntegerProperty>("count");
  // Stays invalid until a node with code ATL is met, which is what the check after the loop relies
  // on.
  node atlanta;
  for (node n : g->nodes()) {
    QVERIFY(!code->getNodeValue(n).empty());
    QVERIFY(latitude->getNodeValue(n) > 13 && latitude->getNodeValue(n) < 72);
    QVERIFY(longitude->getNodeValue(n) > -177 && longitude->getNodeValue(n) < -64);
    if (code->getNodeValue(n) == "ATL")
      atlanta = n;
  }
  QVERIFY(atlanta.isValid());
  QCOMPARE(g->getProperty("city")->getNodeStringValue(atlanta), std::string("Atlanta"));
  QVERIFY(std::abs(latitude->getNodeValue(atlanta) - 33.64) < 0.01);
  for (edge e : g->edges())
    QVERIFY(count->getEdgeValue(e) > 0);
}

void TestGraphFile::otherExamplesOpen() {
  auto cities = openExample("cities-by-address.graphml");
  QVERIFY(cities);
  QVERIFY(cities->numberOfNodes() >= 10 && cities->numberOfNodes() <= 20);
  QVERIFY(cities->numberOfEdges() > 0);
  QCOMPARE(cities->getProperties(), (std::vector<std::string>{"address", "name"}));
  // Index 1 relies on the nodes keeping a fixed order when the file is read.
  QCOMPARE(cities->getProperty("address")->getNodeStringValue(cities->nodes()[1]),
           std::string("12 rue Mercière, 69002 Lyon, France"));

  auto capitals = openExample("european-capitals.csv");
  QVERIFY(capitals);
  QCOMPARE(capitals->numberOfNodes(), 17u);
  QCOMPARE(capitals->numberOfEdges(), 32u);
  QCOMPARE(capitals->getProperty("latitude")->getTypename(), std::string("double"));
  QCOMPARE(capitals->getProperty("distance_km")->getTypename(), std::string("int"));
  QCOMPARE(capitals->getProperty("capital")->getNodeStringValue(capitals->nodes()[2]),
           std::string("Paris"));
}

QTEST_APPLESS_MAIN(TestGraphFile)
#include "tst_graphfile.moc"
