/*
 * Feeds GraphML to the reader, mostly from memory, and checks the graph or the error that comes
 * back. Two data tables do most of the work: one pairs key declarations and a body with the
 * expected property type and value, the other pairs broken documents with the expected line and
 * part of the message. Both build most documents from one template with fixed line positions, on
 * which the expected line numbers depend. Two sample files, late edge resolution, a missing file
 * and cancelling through the progress callback are covered apart.
 */
#include "dovrel/core/io/GraphMLReader.h"

#include "StringOutput.h"

#include <QBuffer>
#include <QtTest>

using namespace dov;

namespace {

// A document whose keys are on line 3, the <graph> on line 4 and the body from line 5 on.
QByteArray document(const QByteArray &keys, const QByteArray &body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n" +
         keys + "\n<graph id=\"G\" edgedefault=\"directed\">\n" + body + "\n</graph>\n</graphml>\n";
}

// QBuffer needs an array it may modify, hence the copy. The name passed to the reader is just a
// label for errors, no such file is opened.
std::unique_ptr<Graph> readBytes(const QByteArray &bytes, GraphFileError *error) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return readGraphML(buffer, "mem.graphml", error);
}

std::string nodeValue(const Graph &g, const char *property, unsigned index) {
  return g.getProperty(property)->getNodeStringValue(g.nodes().at(index));
}

std::string edgeValue(const Graph &g, const char *property, unsigned index) {
  return g.getProperty(property)->getEdgeStringValue(g.edges().at(index));
}

const QByteArray twoNodes = "<node id=\"n0\"/><node id=\"n1\"/>";

} // namespace

class TestGraphMLReader : public QObject {
  Q_OBJECT
private slots:
  void readsTypedValues_data();
  void readsTypedValues();
  void readsWhatADiagramEditorWrites();
  void readsWhatAScriptingLibraryWrites();
  void structureIsFlattenedAndResolvedLate();
  void badInputNamesLine_data();
  void badInputNamesLine();
  void missingFileIsNamed();
  void progressCanCancel();
};

void TestGraphMLReader::readsTypedValues_data() {
  QTest::addColumn<QByteArray>("keys");
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("property");
  QTest::addColumn<bool>("onEdge");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("value");
  // The second node carries no data, so a row that reads index 1 sees the key's default and a row
  // that reads index 0 sees the value put in for %1. The array is copied for each row because
  // replace edits it in place.
  const QByteArray body = "<node id=\"n0\"><data key=\"k\">%1</data></node><node id=\"n1\"/>";
  auto valued = [&](const char *text) { return QByteArray(body).replace("%1", text); };
  QTest::newRow("int") << QByteArray(
                              "<key id=\"k\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>")
                       << valued("-42") << "x" << false << 0 << "int"
                       << "-42";
  // 2147483647 is the largest 32-bit int, so a long key can still become an int property.
  QTest::newRow("long that fits is int")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"x\" attr.type=\"long\"/>")
      << valued("2147483647") << "x" << false << 0 << "int"
      << "2147483647";
  // -9000000000 is below the int range, and that single value turns the whole property into a
  // double. The row reads the default of the other node, which prints as 7 all the same.
  QTest::newRow("long beyond int is double")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"x\" "
                    "attr.type=\"long\"><default>7</default></key>")
      << valued("-9000000000") << "x" << false << 1 << "double"
      << "7";
  // A blank value counts as no value: the node falls back to the default 2 and no error is raised.
  QTest::newRow("blank number is missing")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"x\" "
                    "attr.type=\"double\"><default>2</default></key>")
      << valued(" ") << "x" << false << 0 << "double"
      << "2";
  // Blanks and line breaks around a number are dropped, unlike those in a string.
  QTest::newRow("float is double")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"x\" attr.type=\"float\"/>")
      << valued(" 0.25\n ") << "x" << false << 0 << "double"
      << "0.25";
  // The file spells it -INF as XML Schema does, while the property's own text form is -inf.
  QTest::newRow("XML Schema infinity")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>")
      << valued("-INF") << "x" << false << 0 << "double"
      << "-inf";
  QTest::newRow("boolean as digit")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"b\" attr.type=\"boolean\"/>")
      << valued("1") << "b" << false << 0 << "bool"
      << "true";
  QTest::newRow("default for nodes without data")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"s\" "
                    "attr.type=\"string\"><desc>x</desc><default>none</default></key>")
      << valued("set") << "s" << false << 1 << "string"
      << "none";
  // Leading blanks and the final tab must survive, while the entity and the character reference
  // are decoded.
  QTest::newRow("string keeps blanks and entities")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"s\" attr.type=\"string\"/>")
      << valued(" a &amp; &#233; \t") << "s" << false << 0 << "string"
      << " a & é \t";
  // Without attr.name the property is named after the key's id, k.
  QTest::newRow("no type is string, id names it")
      << QByteArray("<key id=\"k\" for=\"node\" attr.type=\"string\"/>") << valued("v") << "k"
      << false << 0 << "string"
      << "v";
  // A key without a for attribute applies to nodes and edges alike. The edge's own 2.5 wins over
  // the default 1.
  QTest::newRow("key for all, on an edge")
      << QByteArray("<key id=\"k\" attr.name=\"w\" attr.type=\"double\"><default>1</default></key>")
      << twoNodes + "<edge source=\"n0\" target=\"n1\"><data key=\"k\">2.5</data></edge>"
      << "w" << true << 0 << "double"
      << "2.5";
  // Both keys feed one property named w, which can have just one type. Double holds the int values
  // too, so it is chosen, and the edge without data shows its own key's default 0.5.
  QTest::newRow("node int and edge double share a double")
      << QByteArray("<key id=\"a\" for=\"node\" attr.name=\"w\" attr.type=\"int\"/>"
                    "<key id=\"b\" for=\"edge\" attr.name=\"w\" "
                    "attr.type=\"double\"><default>0.5</default></key>")
      << twoNodes + "<edge source=\"n0\" target=\"n1\"/>"
      << "w" << true << 0 << "double"
      << "0.5";
  // Int and boolean have no common type but string, so the node value is kept as its text.
  QTest::newRow("node int and edge bool share a string")
      << QByteArray("<key id=\"a\" for=\"node\" attr.name=\"w\" attr.type=\"int\"/>"
                    "<key id=\"b\" for=\"edge\" attr.name=\"w\" attr.type=\"boolean\"/>")
      << QByteArray("<node id=\"n0\"><data key=\"a\">3</data></node>") << "w" << false << 0
      << "string"
      << "3";
  // dovrel.type wins over attr.type, which says string for the sake of other tools.
  QTest::newRow("own layout type")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"viewLayout\" attr.type=\"string\" "
                    "dovrel.type=\"layout\"/>")
      << valued("(1.5,-2,0)") << "viewLayout" << false << 0 << "layout"
      << "(1.5,-2,0)";
  QTest::newRow("no namespace, doctype without entities")
      << QByteArray("<key id=\"k\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>") << valued("5")
      << "x" << false << 0 << "int"
      << "5";
}

void TestGraphMLReader::readsTypedValues() {
  QFETCH(QByteArray, keys);
  QFETCH(QByteArray, body);
  QFETCH(QString, property);
  QFETCH(bool, onEdge);
  QFETCH(int, index);
  QFETCH(QString, type);
  QFETCH(QString, value);
  QByteArray bytes = document(keys, body);
  // The row is recognised by the start of its name, so renaming it would silently turn this
  // rewriting off. The DOCTYPE added here declares no entities and must be accepted, in contrast
  // to the entity rows of the error table.
  if (QByteArray(QTest::currentDataTag()).startsWith("no namespace"))
    bytes.replace(" xmlns=\"http://graphml.graphdrawing.org/xmlns\"", "")
        .replace("?>\n", "?>\n<!DOCTYPE graphml SYSTEM \"graphml.dtd\">");
  GraphFileError error;
  auto g = readBytes(bytes, &error);
  QVERIFY2(g, error.text().c_str());
  const std::string name = property.toStdString();
  QVERIFY(g->existProperty(name));
  // The type is compared apart from the value because the text can hide it: 7 reads the same from
  // an int and from a double.
  QCOMPARE(QString::fromStdString(g->getProperty(name)->getTypename()), type);
  const std::string actual = onEdge ? edgeValue(*g, name.c_str(), unsigned(index))
                                    : nodeValue(*g, name.c_str(), unsigned(index));
  QCOMPARE(QString::fromStdString(actual), value);
  QVERIFY(!g->existProperty("id")); // n0, n1 carry nothing worth keeping
}

void TestGraphMLReader::readsWhatADiagramEditorWrites() {
  GraphFileError error;
  auto g = readGraphML(DOV_SOURCE_DIR "/tests/dovrel/core/io/data/editor-style.graphml", &error);
  QVERIFY2(g, error.text().c_str());
  QCOMPARE(g->numberOfNodes(), 5u);
  QCOMPARE(g->numberOfEdges(), 3u);
  // Graphics, ports and resources are extension data; the graph's description has no home.
  QCOMPARE(g->getProperties(), (std::vector<std::string>{"description", "id", "url"}));
  QCOMPARE(nodeValue(*g, "url", 0), std::string("https://example.org/lyon"));
  QCOMPARE(nodeValue(*g, "description", 1), std::string("no description"));
  QCOMPARE(nodeValue(*g, "description", 2), std::string("Coast"));
  // The id of a node in a nested graph is kept as written in the file.
  QCOMPARE(nodeValue(*g, "id", 4), std::string("n2::n1"));
  QCOMPARE(edgeValue(*g, "url", 0), std::string("https://example.org/line/1"));
  QCOMPARE(g->source(g->edges()[2]), g->nodes()[0]);
  QCOMPARE(g->target(g->edges()[2]), g->nodes()[3]);
}

void TestGraphMLReader::readsWhatAScriptingLibraryWrites() {
  GraphFileError error;
  auto g = readGraphML(DOV_SOURCE_DIR "/tests/dovrel/core/io/data/script-style.graphml", &error);
  QVERIFY2(g, error.text().c_str());
  QCOMPARE(g->numberOfNodes(), 3u);
  QCOMPARE(g->numberOfEdges(), 2u);
  const std::vector<std::pair<const char *, const char *>> types = {
      {"latitude", "double"}, {"population", "int"}, {"visits", "double"},
      {"weight", "double"},   {"direct", "bool"},    {"id", "string"}};
  for (const auto &[name, type] : types)
    QCOMPARE(name + (": " + g->getProperty(name)->getTypename()),
             name + (": " + std::string(type)));
  QCOMPARE(nodeValue(*g, "id", 2), std::string("Marseille"));
  QCOMPARE(nodeValue(*g, "latitude", 1), std::string("48.8534"));
  // One property has one number format: 44000000 would fit an int, but visits is a double, so it
  // prints as 4.4e+07.
  QCOMPARE(nodeValue(*g, "visits", 0), std::string("6e+09"));
  QCOMPARE(nodeValue(*g, "visits", 1), std::string("4.4e+07"));
  // Node and edge values of weight live in the same double property, so a whole number prints
  // without decimals.
  QCOMPARE(nodeValue(*g, "weight", 0), std::string("2"));
  QCOMPARE(edgeValue(*g, "weight", 1), std::string("0.75"));
  QCOMPARE(edgeValue(*g, "direct", 0), std::string("true"));
  QCOMPARE(g->source(g->edges()[1]), g->nodes()[2]);
}

// Nodes are numbered in document order, nested ones included: c is 0, a is 1, b is 2 and d is 3.
// The first edge names b and a before either is declared, so its ends can be looked up only after
// the nodes have been read. Its source must then be node 2, and the target of the second edge node
// 3.
void TestGraphMLReader::structureIsFlattenedAndResolvedLate() {
  // An edge before its nodes, and a node inside an edge's nested graph.
  const QByteArray bytes = document(
      "", "<edge source=\"b\" target=\"a\"><graph><node id=\"c\"/></graph></edge>\n"
          "<node id=\"a\"/><node id=\"b\"><graph id=\"inner\"><node id=\"d\"/></graph></node>"
          "<edge source=\"c\" target=\"d\"/>");
  GraphFileError error;
  auto g = readBytes(bytes, &error);
  QVERIFY2(g, error.text().c_str());
  QCOMPARE(g->numberOfNodes(), 4u);
  QCOMPARE(nodeValue(*g, "id", 0), std::string("c"));
  QCOMPARE(g->source(g->edges()[0]), g->nodes()[2]);
  QCOMPARE(g->target(g->edges()[1]), g->nodes()[3]);
}

void TestGraphMLReader::badInputNamesLine_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("message");
  const QByteArray intKey = "<key id=\"k\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>";
  const QByteArray good = document(intKey, twoNodes);
  QTest::newRow("truncated") << good.left(good.size() - 12) << 6 << "malformed XML";
  // The length is given because the bytes include NULs, at which a plain C string would end.
  QTest::newRow("binary garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << 1
                                  << "malformed XML";
  QTest::newRow("NUL inside") << QByteArray(good).replace("n1", QByteArray("n\0", 2)) << 5
                              << "malformed XML";
  QTest::newRow("not GraphML") << QByteArray("<?xml version=\"1.0\"?>\n<svg/>") << 2
                               << "starts with <svg>";
  QTest::newRow("entity declaration")
      << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE graphml [\n<!ENTITY a \"aaaa\">\n]>\n"
                    "<graphml><graph><node id=\"&a;\"/></graph></graphml>")
      << 4 << "entities";
  QTest::newRow("external entity")
      << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE graphml [<!ENTITY x SYSTEM "
                    "\"file:///etc/passwd\">]>\n<graphml>&x;</graphml>")
      << 2 << "entities";
  QTest::newRow("no graph") << QByteArray("<graphml>\n" + intKey + "\n</graphml>") << 0
                            << "no <graph>";
  QTest::newRow("two graphs") << QByteArray("<graphml><graph/>\n<graph/></graphml>") << 2
                              << "more than one graph";
  QTest::newRow("unknown key") << document(intKey,
                                           "<node id=\"n0\">\n<data key=\"q\">1</data></node>")
                               << 6 << "undeclared key \"q\"";
  // The key exists but is declared for nodes, which needs another message than an undeclared key.
  QTest::newRow("key of another domain")
      << document(intKey,
                  twoNodes + "\n<edge source=\"n0\" target=\"n1\"><data key=\"k\">1</data></edge>")
      << 6 << "declared for node elements, not for edge";
  QTest::newRow("wrong value type")
      << document(intKey, "<node id=\"n0\"><data key=\"k\">1.5</data></node>") << 5
      << "\"1.5\" is not an int value";
  // A key declared int is not widened to double when a value is too large, as a long key is.
  QTest::newRow("int out of range")
      << document(intKey, "<node id=\"n0\"><data key=\"k\">3000000000</data></node>") << 5
      << "not an int value";
  QTest::newRow("bad default") << document("<key id=\"k\" for=\"node\" attr.name=\"b\" "
                                           "attr.type=\"boolean\">\n<default>maybe</default></key>",
                                           "")
                               << 4 << "default \"maybe\"";
  QTest::newRow("bad own type value")
      << document("<key id=\"k\" for=\"node\" attr.name=\"c\" attr.type=\"string\" "
                  "dovrel.type=\"color\"/>",
                  "<node id=\"n0\"><data key=\"k\">red</data></node>")
      << 5 << "not a color value";
  QTest::newRow("unknown own type") << document("<key id=\"k\" for=\"node\" attr.name=\"c\" "
                                                "attr.type=\"string\" dovrel.type=\"mesh\"/>",
                                                "")
                                    << 3 << "unknown property type \"mesh\"";
  QTest::newRow("unknown attribute type")
      << document("<key id=\"k\" for=\"node\" attr.name=\"c\" attr.type=\"decimal\"/>", "") << 3
      << "unknown type \"decimal\"";
  QTest::newRow("unknown domain") << document("<key id=\"k\" for=\"vertex\" attr.name=\"c\"/>", "")
                                  << 3 << "\"vertex\"";
  QTest::newRow("duplicate key id") << document(intKey + intKey, "") << 3 << "declared twice";
  // A key for all also covers nodes, so it clashes with the node key x. A node key and an edge key
  // may share a name, as the typed rows show.
  QTest::newRow("two keys for one name")
      << document(intKey + "\n<key id=\"j\" for=\"all\" attr.name=\"x\" attr.type=\"int\"/>", "")
      << 4 << "two keys declare the node attribute \"x\"";
  QTest::newRow("elements inside a value")
      << document(intKey, "<node id=\"n0\"><data key=\"k\"><b>1</b></data></node>") << 5
      << "must be text";
  QTest::newRow("duplicate node id") << document("", "<node id=\"a\"/>\n<node id=\"a\"/>") << 6
                                     << "\"a\" is used twice (first on line 5)";
  QTest::newRow("node without id") << document("", "<node/>") << 5 << "no id";
  QTest::newRow("edge to unknown node")
      << document("", twoNodes + "\n\n<edge source=\"n0\" target=\"n7\"/>") << 7
      << "target \"n7\" is not a node";
  QTest::newRow("edge without target")
      << document("", twoNodes + "<edge source=\"n0\"/>") << 5 << "needs a source and a target";
  QTest::newRow("hyperedge") << document("", twoNodes + "\n<hyperedge/>") << 6 << "hyperedges";
  QTest::newRow("key after graph")
      << QByteArray("<graphml><graph/>\n<key id=\"k\"/></graphml>") << 2 << "before the graph";
}

void TestGraphMLReader::badInputNamesLine() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, line);
  QFETCH(QString, message);
  GraphFileError error;
  auto g = readBytes(bytes, &error);
  QVERIFY(!g);
  QCOMPARE(error.file, std::string("mem.graphml"));
  // Only a part of the message is compared, so the wording around it may change freely.
  QVERIFY2(QString::fromStdString(error.message).contains(message), error.text().c_str());
  QCOMPARE(int(error.line), line);
}

void TestGraphMLReader::missingFileIsNamed() {
  GraphFileError error;
  QVERIFY(!readGraphML("no/such/file.graphml", &error));
  // With start position 0, rfind matches at the beginning or not at all, so this tests a prefix
  // and lets the text go on after it.
  QCOMPARE(error.text().rfind("no/such/file.graphml: the file cannot be opened", 0), 0u);
}

void TestGraphMLReader::progressCanCancel() {
  // 20000 nodes make the document long enough for the reader to report progress at least three
  // times.
  QByteArray bytes = "<graphml><graph>";
  for (int i = 0; i < 20000; ++i)
    bytes += "<node id=\"" + QByteArray::number(i) + "\"/>";
  bytes += "</graph></graphml>";
  std::vector<double> seen;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  GraphFileError error;
  // The callback returns true twice and false the third time. Exactly three entries afterwards
  // show that reading stopped there, and the last fraction below 1 that it stopped before the end.
  QVERIFY(!readGraphML(buffer, "big.graphml", &error, [&](double fraction) {
    seen.push_back(fraction);
    return seen.size() < 3;
  }));
  QVERIFY(error.cancelled);
  QCOMPARE(seen.size(), std::size_t(3));
  QVERIFY(seen[0] > 0 && seen[2] < 1);
}

QTEST_APPLESS_MAIN(TestGraphMLReader)
#include "tst_graphmlreader.moc"
