/*
 * Writes graphs as GraphML and checks two things: that reading the result gives the same graph
 * back, and that a failed save leaves the existing file as it was. The round trip goes through
 * memory buffers and compares text descriptions of both graphs. The failure tests first save a
 * good file, then provoke an error with unwritable text, a write limit, a cancel or a missing
 * folder, and compare the file with its earlier content. The write limit is held by a scoped
 * object, and results are checked after it is gone.
 */
#include "dovrel/core/io/GraphMLReader.h"
#include "dovrel/core/io/GraphMLWriter.h"

#include "StringOutput.h"
#include "support/FullDisk.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

using namespace dov;

namespace {

// A graph with every property type, values on some elements only, changed defaults and a gap
// in the node ids.
std::unique_ptr<Graph> everyType() {
  auto g = std::make_unique<Graph>();
  const std::vector<node> n = g->addNodes(4);
  // The remaining ids are 0, 2 and 3, but their positions are 0, 1 and 2. In a graph read back,
  // n[2] is therefore nodes()[1] and n[3] is nodes()[2].
  g->delNode(n[1]);
  const edge e0 = g->addEdge(n[0], n[2]), e1 = g->addEdge(n[3], n[0]);
  g->addEdge(n[2], n[2]);

  auto *d = g->getProperty<DoubleProperty>("weight");
  // -0.0 equals 0.0 in a comparison, so the round trip test looks at the sign bit too.
  d->setAllNodeValue(-0.0);
  d->setNodeValue(n[0], 0.1);
  d->setNodeValue(n[2], std::numeric_limits<double>::quiet_NaN());
  d->setNodeValue(n[3], -std::numeric_limits<double>::infinity());
  d->setEdgeValue(e1, 1e300);
  auto *i = g->getProperty<IntegerProperty>("rank");
  i->setNodeValue(n[3], std::numeric_limits<int>::min());
  i->setAllEdgeValue(7);
  auto *b = g->getProperty<BooleanProperty>("viewSelection");
  b->setNodeValue(n[2], true);
  auto *s = g->getProperty<StringProperty>("label");
  // A raw carriage return would be turned into a line feed by an XML parser, so this text survives
  // only if it is written as a reference.
  s->setNodeValue(n[0], " Lyon, \"la\" <ville> & \r\n\tsuite ");
  // The last character takes four bytes in UTF-8 and a surrogate pair in UTF-16.
  s->setNodeValue(n[2], "São Paulo 東京 \xF0\x9F\x98\x80");
  // XML does not allow this sequence unescaped in text.
  s->setEdgeValue(e0, "]]>");
  auto *l = g->getProperty<LayoutProperty>("viewLayout");
  l->setNodeValue(n[3], Coord(1.5f, -2.25f, 1e-7f));
  l->setEdgeValue(e1, {Coord(1, 2, 3), Coord(-4.5f, 5, 0)});
  auto *z = g->getProperty<SizeProperty>("viewSize");
  z->setAllNodeValue(Size(2, 3, 4));
  z->setNodeValue(n[0], Size(0.5f, 0.25f, 0));
  auto *c = g->getProperty<ColorProperty>("viewColor");
  c->setNodeValue(n[2], Color(255, 0, 128, 10));
  c->setAllEdgeValue(Color(1, 2, 3, 4));
  g->getProperty<StringProperty>("empty name value ")->setAllNodeValue("");
  return g;
}

QByteArray write(const Graph &g) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  GraphFileError error;
  if (!writeGraphML(g, buffer, "mem.graphml", &error))
    qWarning("%s", error.text().c_str());
  return bytes;
}

std::unique_ptr<Graph> read(const QByteArray &bytes) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  GraphFileError error;
  auto g = readGraphML(buffer, "mem.graphml", &error);
  if (!g)
    qWarning("%s", error.text().c_str());
  return g;
}

// Every value of every property as text, node and edge defaults included.
QStringList describe(const Graph &g) {
  // Elements are listed by position and without their ids, so a gap in the ids makes no
  // difference. Comparing text also lets two NaN values match, which == would not.
  QStringList lines;
  for (const std::string &name : g.getProperties()) {
    const PropertyInterface *p = g.getProperty(name);
    QString line = QString::fromStdString(name + " " + p->getTypename() + " [" +
                                          p->getNodeDefaultStringValue() + "|" +
                                          p->getEdgeDefaultStringValue() + "]");
    for (node n : g.nodes())
      line += QString::fromStdString(" " + p->getNodeStringValue(n));
    for (edge e : g.edges())
      line += QString::fromStdString(" " + p->getEdgeStringValue(e));
    lines << line;
  }
  lines << QString("%1 nodes %2 edges").arg(g.numberOfNodes()).arg(g.numberOfEdges());
  return lines;
}

QString fileText(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestGraphMLWriter : public QObject {
  Q_OBJECT
private slots:
  void everyPropertyTypeRoundTrips();
  void otherToolsSeeStandardTypes();
  void unwritableTextFailsWithoutTouchingTheFile();
  void failedSaveKeepsTheOldFile();
  void saveFailingAnywhereKeepsTheOldFileAndNamesTheCause_data();
  void saveFailingAnywhereKeepsTheOldFileAndNamesTheCause();
};

void TestGraphMLWriter::everyPropertyTypeRoundTrips() {
  const auto original = everyType();
  const QByteArray bytes = write(*original);
  const auto back = read(bytes);
  QVERIFY(back);
  QCOMPARE(describe(*back), describe(*original));
  auto *d = back->getProperty<DoubleProperty>("weight");
  QVERIFY(std::signbit(d->getNodeDefaultValue()));
  // NaN differs from itself, so QCOMPARE on a plain NaN value would not express this.
  QVERIFY(std::isnan(d->getNodeValue(back->nodes()[1])));
  QCOMPARE(d->getNodeValue(back->nodes()[0]), 0.1);
  QCOMPARE(back->getProperty<LayoutProperty>("viewLayout")->getNodeValue(back->nodes()[2]),
           Coord(1.5f, -2.25f, 1e-7f));
  // Written again, the file is the same.
  QCOMPARE(write(*back), bytes);
}

void TestGraphMLWriter::otherToolsSeeStandardTypes() {
  const QString text = QString::fromUtf8(write(*everyType()));
  QVERIFY(text.contains("attr.name=\"weight\" attr.type=\"double\""));
  QVERIFY(text.contains("attr.name=\"rank\" attr.type=\"int\""));
  QVERIFY(text.contains("attr.name=\"viewSelection\" attr.type=\"boolean\""));
  QVERIFY(text.contains("attr.name=\"viewColor\" attr.type=\"string\" dovrel.type=\"color\""));
  QVERIFY(text.contains(">NaN<") && text.contains(">-INF<"));
  QVERIFY(text.contains("<node id=\"n2\">"));
  // This is the edge from n[3] to n[0]. Its source has id 3 in the graph but position 2, so the
  // file numbers nodes by position.
  QVERIFY(text.contains("<edge source=\"n2\" target=\"n0\">"));
  // Edges of a property whose edges hold only the type's default get no key.
  QCOMPARE(text.count("attr.name=\"viewSize\""), 1);
  // viewColor is set on nodes and on edges, so it gets one key for each, while viewSize is set on
  // nodes alone.
  QCOMPARE(text.count("attr.name=\"viewColor\""), 2);
}

void TestGraphMLWriter::unwritableTextFailsWithoutTouchingTheFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("g.graphml");
  Graph g;
  const node n = g.addNode();
  QVERIFY(writeGraphML(g, path.toStdString(), nullptr));
  const QString before = fileText(path);
  // XML 1.0 has no way to write the bell character. The other two are invalid UTF-8: a lead byte
  // without its continuation, and an encoded surrogate.
  for (const char *bad : {"bell \a", "cut \xC3", "surrogate \xED\xA0\x80"}) {
    g.getProperty<StringProperty>("label")->setNodeValue(n, bad);
    GraphFileError error;
    QVERIFY(!writeGraphML(g, path.toStdString(), &error));
    QCOMPARE(error.file, path.toStdString());
    QVERIFY2(error.message.find("\"label\" for node 0") != std::string::npos, error.text().c_str());
    QCOMPARE(fileText(path), before);
  }
  // The label still holds the last bad text, so it has to go before the property name can be the
  // cause of the failure.
  g.delProperty("label");
  g.getProperty<IntegerProperty>(std::string("a\x01name"));
  GraphFileError error;
  QVERIFY(!writeGraphML(g, path.toStdString(), &error));
  QVERIFY2(error.message.find("property name") != std::string::npos, error.text().c_str());
}

void TestGraphMLWriter::failedSaveKeepsTheOldFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("g.graphml");
  Graph small;
  small.addNode();
  QVERIFY(writeGraphML(small, path.toStdString(), nullptr));
  const QString before = fileText(path);
  Graph big;
  // 50000 labels of 36 characters make 1800000 bytes of label text, far beyond the 65536 allowed
  // below.
  big.addNodes(50000);
  auto *label = big.getProperty<StringProperty>("label");
  for (node n : big.nodes())
    label->setNodeValue(n, "a label long enough to fill the disk");

  // The disk fills up: writes beyond the limit fail, as they would on a full disk.
  GraphFileError error;
  bool saved64k = false;
  {
    // The result is stored and checked after this scope, so the test's own output and file reads
    // do not run under the limit.
    const FullDisk fullDisk(64 * 1024);
    QVERIFY(fullDisk.isActive());
    saved64k = writeGraphML(big, path.toStdString(), &error);
  }
  QVERIFY(!saved64k);
  QCOMPARE(error.file, path.toStdString());
  QVERIFY2(error.message.find("cannot be") != std::string::npos, error.text().c_str());
  QCOMPARE(fileText(path), before);

  // The user cancels half-way.
  int calls = 0;
  // The third call returns false, which cancels the save.
  QVERIFY(!writeGraphML(big, path.toStdString(), &error, [&](double) { return ++calls < 3; }));
  QVERIFY(error.cancelled);
  QCOMPARE(fileText(path), before);

  // A folder that does not exist.
  const std::string nowhere = dir.filePath("missing/g.graphml").toStdString();
  QVERIFY(!writeGraphML(small, nowhere, &error));
  QCOMPARE(error.file, nowhere);
  // Also shows that none of the failed saves left a partial file behind.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"g.graphml"});
}

void TestGraphMLWriter::saveFailingAnywhereKeepsTheOldFileAndNamesTheCause_data() {
  QTest::addColumn<int>("nodes");
  QTest::addColumn<double>("fractionWritten");
  // A small file is held in memory until the end, so only the last write can fail; a large one
  // fails part-way too.
  for (const int nodes : {3, 20000}) {
    QTest::addRow("%d nodes, nothing fits", nodes) << nodes << 0.0;
    QTest::addRow("%d nodes, half fits", nodes) << nodes << 0.5;
    QTest::addRow("%d nodes, all but the last byte fits", nodes) << nodes << 1.0;
  }
}

void TestGraphMLWriter::saveFailingAnywhereKeepsTheOldFileAndNamesTheCause() {
  QFETCH(int, nodes);
  QFETCH(double, fractionWritten);
  Graph graph;
  graph.addNodes(unsigned(nodes));
  auto *label = graph.getProperty<StringProperty>("label");
  for (node n : graph.nodes())
    label->setNodeValue(n, "a label of node " + std::to_string(n.id));
  // The size is measured in memory first, because the limit is derived from the exact length of
  // the output.
  const qint64 size = write(graph).size();
  // For a size of 1000 the three fractions give limits of 0, 500 and 999. The cap at size - 1
  // keeps the last case one byte short, so the save must fail there too.
  const auto limit = rlim_t(std::min(double(size - 1), fractionWritten * double(size)));

  QTemporaryDir dir;
  const QString path = dir.filePath("g.graphml");
  Graph old;
  // Twice as many nodes make the old file differ from the new one, so an overwrite would show.
  old.addNodes(unsigned(nodes) * 2);
  QVERIFY(writeGraphML(old, path.toStdString(), nullptr));
  const QString before = fileText(path);
  GraphFileError error;
  bool saved = true;
  {
    const FullDisk fullDisk(limit);
    QVERIFY(fullDisk.isActive());
    saved = writeGraphML(graph, path.toStdString(), &error);
  }
  QVERIFY(!saved);
  QCOMPARE(error.file, path.toStdString());
  // EFBIG is what a write past the process's file size limit reports, and its system text must
  // reach the user.
  QVERIFY2(error.message.find(std::strerror(EFBIG)) != std::string::npos, error.text().c_str());
  QVERIFY(fileText(path) == before);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"g.graphml"});
}

QTEST_APPLESS_MAIN(TestGraphMLWriter)
#include "tst_graphmlwriter.moc"
