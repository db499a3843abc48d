/*
 * Feeds node and edge tables to readCsvGraph and checks the graph or the error that comes back.
 * The first tests take one table alone: how a column's type follows from its cells and how text is
 * split. Later ones join edges to nodes by key, merge columns of the same name and pin the file,
 * line and wording of errors. Most in-memory text goes through readTables, while disk tests call
 * the overload that takes paths. A null graph goes with a filled GraphFileError, whose cancelled
 * flag tells a stopped read from bad input.
 */
#include "dovrel/core/io/CsvGraphReader.h"

#include "StringOutput.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dov;

namespace {

// A null edges pointer means there is no edge table, while a pointer to an empty array is an edge
// table without a header, which is an error. The two file names are only labels here, which come
// back in error.file.
std::unique_ptr<Graph> readTables(const QByteArray &nodes, const QByteArray *edges,
                                  GraphFileError *error) {
  std::optional<std::string_view> edgeText;
  if (edges)
    edgeText = std::string_view(edges->constData(), std::size_t(edges->size()));
  // The size is passed explicitly so that a NUL byte inside the table reaches the reader instead
  // of ending the text.
  return readCsvGraph(std::string_view(nodes.constData(), std::size_t(nodes.size())), "nodes.csv",
                      edgeText, "edges.csv", error);
}

std::string value(const Graph &g, const char *property, unsigned nodeIndex) {
  return g.getProperty(property)->getNodeStringValue(g.nodes().at(nodeIndex));
}

} // namespace

class TestCsvGraphReader : public QObject {
  Q_OBJECT
private slots:
  void infersColumnTypes_data();
  void infersColumnTypes();
  void splitsCells_data();
  void splitsCells();
  void edgesJoinNodesByKey();
  void sharedNameGetsCommonType();
  void badInputNamesFileAndLine_data();
  void badInputNamesFileAndLine();
  void readsASpreadsheetExport();
  void readsFilesFromDisk();
  void progressCanCancel();
  void aLargeEdgeTableIsReadBesideTheNodeTable();
};

void TestCsvGraphReader::infersColumnTypes_data() {
  QTest::addColumn<QByteArray>("cells");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("first");
  QTest::newRow("ints") << QByteArray("-3\n+12\n0") << "int"
                        << "-3";
  QTest::newRow("int and double") << QByteArray("1\n2.5\n1e3") << "double"
                                  << "1";
  // 3000000000 is above 2147483647, the largest 32-bit int, so the whole column becomes double and
  // the value prints in exponent form.
  QTest::newRow("beyond 32 bits") << QByteArray("3000000000\n1") << "double"
                                  << "3e+09";
  QTest::newRow("bools any case") << QByteArray("TRUE\nfalse\nTrue") << "bool"
                                  << "true";
  QTest::newRow("0 and 1 are ints") << QByteArray("0\n1") << "int"
                                    << "0";
  QTest::newRow("mixed is string") << QByteArray("1\ntrue\nx") << "string"
                                   << "1";
  // As an int, 01000 would come back as 1000, so a leading zero makes the column text.
  QTest::newRow("postal codes keep zeros") << QByteArray("01000\n69002") << "string"
                                           << "01000";
  // Splitting gives an empty cell, 7 and an empty cell. The empty ones have no say in the type and
  // take the int default 0.
  QTest::newRow("empty cells take default") << QByteArray("\n7\n") << "int"
                                            << "0";
  QTest::newRow("all empty is string") << QByteArray("\"\"\n\"\"") << "string"
                                       << "";
  QTest::newRow("words") << QByteArray("Lyon\nParis") << "string"
                         << "Lyon";
}

void TestCsvGraphReader::infersColumnTypes() {
  QFETCH(QByteArray, cells);
  QFETCH(QString, type);
  QFETCH(QString, first);
  // A second column keeps rows with an empty first cell from being blank lines.
  QByteArray table = "value,row\n";
  int row = 0;
  // An empty cell, 7 and an empty cell become the rows ",1", "7,2" and ",3".
  for (const QByteArray &cell : cells.split('\n'))
    table += cell + "," + QByteArray::number(++row) + "\n";
  GraphFileError error;
  auto g = readTables(table, nullptr, &error);
  QVERIFY2(g, error.text().c_str());
  QCOMPARE(QString::fromStdString(g->getProperty("value")->getTypename()), type);
  QCOMPARE(QString::fromStdString(value(*g, "value", 0)), first);
}

// nodes is the expected row count, and expected is compared with the value of property at index
// node; a node of -1 leaves that comparison out, for tables without rows.
void TestCsvGraphReader::splitsCells_data() {
  QTest::addColumn<QByteArray>("table");
  QTest::addColumn<int>("nodes");
  QTest::addColumn<QString>("property");
  QTest::addColumn<int>("node");
  QTest::addColumn<QString>("expected");
  QTest::newRow("quoted comma and quote") << QByteArray("name,n\n\"Lyon, \"\"la\"\" ville\",1\n")
                                          << 1 << "name" << 0 << "Lyon, \"la\" ville";
  QTest::newRow("line break in quotes")
      << QByteArray("name,n\n\"two\r\nlines\",1\nb,2\n") << 2 << "name" << 0 << "two\r\nlines";
  // The comma cannot be both separator and decimal mark: with semicolons between cells, 45,75 is
  // read as the number 45.75.
  QTest::newRow("semicolon with decimal comma")
      << QByteArray("name;lat\nLyon;45,75\nParis;48,85\n") << 2 << "lat" << 0 << "45.75";
  QTest::newRow("tab separated") << QByteArray("name\tlat\n Saint Paul \t1.5\n") << 1 << "name" << 0
                                 << "Saint Paul";
  QTest::newRow("quotes keep blanks")
      << QByteArray("name,lat\n\" Saint Paul \",1.5\n") << 1 << "name" << 0 << " Saint Paul ";
  // If the byte order mark were kept, it would become part of the first column's name and the
  // lookup of "name" would fail. The last row counts although no line end follows it.
  QTest::newRow("byte order mark, CR line ends")
      << QByteArray("\xEF\xBB\xBFname,lat\rLyon,45\rParis,48") << 2 << "name" << 1 << "Paris";
  QTest::newRow("blank lines and padding")
      << QByteArray("\nname , lat\n\n  Lyon ,  45.5 \n\n") << 1 << "lat" << 0 << "45.5";
  QTest::newRow("no rows") << QByteArray("name,lat\n") << 0 << "lat" << -1 << "";
  QTest::newRow("empty header cell") << QByteArray(",lat\nx,1\n") << 1 << "column 1" << 0 << "x";
  QTest::newRow("UTF-8 text") << QByteArray("name\nSão Paulo\n") << 1 << "name" << 0 << "São Paulo";
}

void TestCsvGraphReader::splitsCells() {
  QFETCH(QByteArray, table);
  QFETCH(int, nodes);
  QFETCH(QString, property);
  QFETCH(int, node);
  QFETCH(QString, expected);
  GraphFileError error;
  auto g = readTables(table, nullptr, &error);
  QVERIFY2(g, error.text().c_str());
  QCOMPARE(int(g->numberOfNodes()), nodes);
  QVERIFY(g->existProperty(property.toStdString()));
  if (node >= 0)
    QCOMPARE(QString::fromStdString(value(*g, property.toUtf8().constData(), unsigned(node))),
             expected);
}

// The key columns id, source and target are found whatever their case, and each edge end is looked
// up among the node ids: MRS,LYS joins the third node to the first.
void TestCsvGraphReader::edgesJoinNodesByKey() {
  const QByteArray nodes = "ID,name\nLYS,Lyon\nCDG,Paris\nMRS,Marseille\n";
  const QByteArray edges = "Source,TARGET,km,open\nLYS,CDG,392,true\nMRS,LYS,,false\n";
  GraphFileError error;
  auto g = readTables(nodes, &edges, &error);
  QVERIFY2(g, error.text().c_str());
  QCOMPARE(g->numberOfEdges(), 2u);
  const edge second = g->edges()[1];
  QCOMPARE(g->source(second), g->nodes()[2]);
  QCOMPARE(g->target(second), g->nodes()[0]);
  QCOMPARE(g->getProperty("km")->getTypename(), std::string("int"));
  // The km cell of this row is empty; it leaves the column int and reads as 0.
  QCOMPARE(g->getProperty("km")->getEdgeStringValue(second), std::string("0"));
  QCOMPARE(g->getProperty("open")->getEdgeStringValue(g->edges()[0]), std::string("true"));
  // Source and target are used up as edge ends and make no property, while the id column stays
  // readable as one.
  QVERIFY(!g->existProperty("Source"));
  QCOMPARE(value(*g, "ID", 1), std::string("CDG"));

  // Without an id column, rows are numbered from 1.
  const QByteArray plain = "name\nLyon\nParis\n";
  // Row 2 is Paris, so the source of this edge is nodes()[1], as positions start at 0.
  const QByteArray byRow = "source,target\n2,1\n";
  g = readTables(plain, &byRow, &error);
  QVERIFY2(g, error.text().c_str());
  QCOMPARE(g->source(g->edges()[0]), g->nodes()[1]);
}

// Nodes and edges share one property per name, so its type has to suit both tables. The weights 1
// and 2 are ints, but 0.5 widens them to double; the edge label 7 becomes a string because the
// node labels are words.
void TestCsvGraphReader::sharedNameGetsCommonType() {
  const QByteArray nodes = "id,weight,label\na,1,x\nb,2,y\n";
  const QByteArray edges = "source,target,weight,label\na,b,0.5,7\n";
  GraphFileError error;
  auto g = readTables(nodes, &edges, &error);
  QVERIFY2(g, error.text().c_str());
  PropertyInterface *weight = g->getProperty("weight");
  QCOMPARE(weight->getTypename(), std::string("double"));
  QCOMPARE(weight->getNodeStringValue(g->nodes()[1]), std::string("2"));
  QCOMPARE(weight->getEdgeStringValue(g->edges()[0]), std::string("0.5"));
  QCOMPARE(g->getProperty("label")->getTypename(), std::string("string"));
  QCOMPARE(g->getProperty("label")->getEdgeStringValue(g->edges()[0]), std::string("7"));
}

// Lines count from 1 with the header included; 0 is expected when a table is empty and there is no
// line to point at. message is a fragment that the error must contain.
void TestCsvGraphReader::badInputNamesFileAndLine_data() {
  QTest::addColumn<QByteArray>("nodes");
  QTest::addColumn<QByteArray>("edges"); // "-" for no edge table
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("message");
  const QByteArray ok = "id,name\na,A\nb,B\n";
  // The error points at the line where the open quote begins, not at the end of the text where the
  // reader runs out.
  QTest::newRow("unterminated quote") << QByteArray("id,name\na,A\nb,\"B\nc,C\n") << QByteArray("-")
                                      << "nodes.csv" << 3 << "never closed";
  QTest::newRow("text after quote") << QByteArray("id,name\na,\"A\"x\n") << QByteArray("-")
                                    << "nodes.csv" << 2 << "after the closing quote";
  QTest::newRow("short row") << QByteArray("id,name\na,A\nb\n") << QByteArray("-") << "nodes.csv"
                             << 3 << "1 cells but the header has 2";
  QTest::newRow("long row") << QByteArray("id,name\na,A,x\n") << QByteArray("-") << "nodes.csv" << 2
                            << "3 cells";
  QTest::newRow("duplicate id") << QByteArray("id\na\nb\na\n") << QByteArray("-") << "nodes.csv"
                                << 4 << "already used on line 2";
  QTest::newRow("empty id") << QByteArray("id,x\na,1\n,2\n") << QByteArray("-") << "nodes.csv" << 3
                            << "id is empty";
  // The two names differ only in case, and id is matched without regard to case, so both claim the
  // key.
  QTest::newRow("two id columns") << QByteArray("id,Id\na,b\n") << QByteArray("-") << "nodes.csv"
                                  << 1 << "two columns";
  QTest::newRow("duplicate header") << QByteArray("x,x\n1,2\n") << QByteArray("-") << "nodes.csv"
                                    << 1 << "two columns are named \"x\"";
  QTest::newRow("empty file") << QByteArray("") << QByteArray("-") << "nodes.csv" << 0
                              << "header line is needed";
  // The length 9 is needed because a QByteArray built from a plain C string would stop at the NUL.
  QTest::newRow("NUL byte") << QByteArray("id\na\nb\0c\n", 9) << QByteArray("-") << "nodes.csv" << 3
                            << "NUL";
  // 0xE3 opens a three-byte sequence in UTF-8, and the letter o cannot continue it.
  QTest::newRow("invalid UTF-8") << QByteArray("id,name\na,Lyon\nb,S\xE3o Paulo\n")
                                 << QByteArray("-") << "nodes.csv" << 3 << "not valid UTF-8";
  QTest::newRow("overlong UTF-8") << QByteArray("id\n\xC0\xAF\n") << QByteArray("-") << "nodes.csv"
                                  << 2 << "not valid UTF-8";
  QTest::newRow("binary garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                  << QByteArray("-") << "nodes.csv" << 1 << "not valid UTF-8";
  QTest::newRow("huge line") << QByteArray("id,name\na,") + QByteArray(1100000, 'x') + "\n"
                             << QByteArray("-") << "nodes.csv" << 2 << "too long";
  QTest::newRow("unknown source") << ok << QByteArray("source,target\na,b\nz,a\n") << "edges.csv"
                                  << 3 << "source \"z\" is not the id of any node";
  QTest::newRow("unknown target") << ok << QByteArray("source,target\na,\n") << "edges.csv" << 2
                                  << "target \"\"";
  // Without an id column and with one node, 1 is the only valid key.
  QTest::newRow("row number out of range")
      << QByteArray("name\nA\n") << QByteArray("source,target\n1,2\n") << "edges.csv" << 2
      << "target \"2\"";
  QTest::newRow("no target column")
      << ok << QByteArray("source,to\na,b\n") << "edges.csv" << 1 << "\"target\" column";
  QTest::newRow("edge table truncated in quote")
      << ok << QByteArray("source,target,label\na,b,\"cut") << "edges.csv" << 2 << "never closed";
  QTest::newRow("empty edge table") << ok << QByteArray("") << "edges.csv" << 0 << "header";
}

void TestCsvGraphReader::badInputNamesFileAndLine() {
  QFETCH(QByteArray, nodes);
  QFETCH(QByteArray, edges);
  QFETCH(QString, file);
  QFETCH(int, line);
  QFETCH(QString, message);
  GraphFileError error;
  // Only "-" stands for no edge table; an empty array goes through as an empty table, which the
  // last row needs.
  auto g = readTables(nodes, edges == "-" ? nullptr : &edges, &error);
  QVERIFY(!g);
  QCOMPARE(QString::fromStdString(error.file), file);
  QCOMPARE(int(error.line), line);
  QVERIFY2(QString::fromStdString(error.message).contains(message), error.text().c_str());
  QVERIFY(!error.cancelled);
}

void TestCsvGraphReader::readsASpreadsheetExport() {
  // Semicolons, decimal commas, CRLF, a byte order mark, quoted separators and quotes.
  const std::string data = DOV_SOURCE_DIR "/tests/dovrel/core/io/data/";
  GraphFileError error;
  auto g = readCsvGraph(data + "places.csv", data + "places.edges.csv", &error);
  QVERIFY2(g, error.text().c_str());
  QCOMPARE(g->numberOfNodes(), 4u);
  QCOMPARE(g->numberOfEdges(), 3u);
  // Columns of both tables appear in one list in name order; the edge key columns are absent.
  QCOMPARE(g->getProperties(), (std::vector<std::string>{"code postal", "id", "latitude",
                                                         "longitude", "minutes", "nom", "visité"}));
  QCOMPARE(value(*g, "nom", 0), std::string("Lyon; Saint-Exupéry"));
  QCOMPARE(value(*g, "nom", 2), std::string("Marseille \"Provence\""));
  QCOMPARE(g->getProperty("latitude")->getTypename(), std::string("double"));
  QCOMPARE(value(*g, "longitude", 3), std::string("9.4837"));
  QCOMPARE(g->getProperty("code postal")->getTypename(), std::string("int"));
  QCOMPARE(g->getProperty("visité")->getTypename(), std::string("bool"));
  QCOMPARE(value(*g, "visité", 0), std::string("true"));
  QCOMPARE(g->getProperty("minutes")->getEdgeStringValue(g->edges()[1]), std::string("50"));
  QCOMPARE(g->target(g->edges()[2]), g->nodes()[0]);
}

void TestCsvGraphReader::readsFilesFromDisk() {
  QTemporaryDir dir;
  const QString nodes = dir.filePath("n.csv"), edges = dir.filePath("n.edges.csv");
  QFile file(nodes);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("id,lat\na,1.5\nb,2\n");
  file.close();
  QFile edgeFile(edges);
  QVERIFY(edgeFile.open(QIODevice::WriteOnly));
  edgeFile.write("source,target\na,b\na,c\n");
  edgeFile.close();

  GraphFileError error;
  QVERIFY(readCsvGraph(nodes.toStdString(), "", &error));
  QVERIFY(!readCsvGraph(nodes.toStdString(), edges.toStdString(), &error));
  QCOMPARE(QString::fromStdString(error.file), edges);
  QCOMPARE(error.line, 3L);
  QVERIFY(QString::fromStdString(error.text()).startsWith(edges + ", line 3: "));

  const std::string missing = dir.filePath("missing.csv").toStdString();
  QVERIFY(!readCsvGraph(missing, "", &error));
  QCOMPARE(error.file, missing);
  QVERIFY2(error.message.find("cannot be opened") != std::string::npos, error.text().c_str());
  QVERIFY(!readCsvGraph(dir.path().toStdString(), "", &error));
  QVERIFY2(error.message.find("folder") != std::string::npos, error.text().c_str());
}

// The table is about 2.3 MB, and at least two progress reports are expected from it. The callback
// returns true to go on: the first call leaves one value in seen and continues, the second leaves
// two and returns false. The exact count shows that no report follows a cancellation.
void TestCsvGraphReader::progressCanCancel() {
  QByteArray big = "id,x\n";
  for (int i = 0; i < 200000; ++i)
    big += QByteArray::number(i) + ",1.25\n";
  std::vector<double> seen;
  GraphFileError error;
  auto g = readCsvGraph(std::string_view(big.constData(), std::size_t(big.size())), "big.csv",
                        std::nullopt, "", &error, [&](double f) {
                          seen.push_back(f);
                          return seen.size() < 2;
                        });
  QVERIFY(!g);
  QVERIFY(error.cancelled);
  QCOMPARE(seen.size(), std::size_t(2));
  QVERIFY(seen[0] > 0 && seen[0] < seen[1] && seen[1] < 1);
}

// Large edge tables are read on another core: faults of the node table still come first, and
// progress and cancellation still reach the caller while the edge table is read.
void TestCsvGraphReader::aLargeEdgeTableIsReadBesideTheNodeTable() {
  QByteArray edges = "source,target\n";
  for (int i = 0; i < 6000000; ++i)
    edges += "0,1\n";
  QByteArray faulty = edges + "0,2\n";
  const QByteArray nodes = "id\n0\n1\n", faultyNodes = "id\n0\n1\n1\n";
  const auto read = [](const QByteArray &n, const QByteArray &e, GraphFileError *error,
                       const GraphFileProgress &progress = {}) {
    return readCsvGraph(std::string_view(n.constData(), std::size_t(n.size())), "nodes.csv",
                        std::string_view(e.constData(), std::size_t(e.size())), "edges.csv", error,
                        progress);
  };
  GraphFileError error;
  // Both tables are faulty here, and the node table's error must win even if the edge fault is
  // found first.
  QVERIFY(!read(faultyNodes, faulty, &error));
  QCOMPARE(error.text(), std::string("nodes.csv, line 4: the node id \"1\" is already used on line 3"));
  QVERIFY(!read(nodes, faulty, &error));
  QCOMPARE(error.text(), std::string("edges.csv, line 6000002: the target \"2\" is not the id of any "
                                     "node in nodes.csv"));
  std::vector<double> seen;
  QElapsedTimer clock;
  clock.start();
  // Reading goes on until the first report of 0.4 or more. The cancellation must name edges.csv,
  // so it has to fall in the edge table's share of the progress, and the last value must stay
  // under 0.8, so reports may not lie too far apart.
  QVERIFY(!read(nodes, edges, &error, [&](double fraction) {
    seen.push_back(fraction);
    return fraction < 0.4;
  }));
  QVERIFY2(clock.elapsed() < 60000, "reading ran past its time bound");
  QVERIFY2(error.cancelled, error.text().c_str());
  QCOMPARE(error.file, std::string("edges.csv"));
  QVERIFY(seen.back() >= 0.4 && seen.back() < 0.8);
}

// No application object is created, as nothing here uses an event loop. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestCsvGraphReader)
#include "tst_csvgraphreader.moc"
