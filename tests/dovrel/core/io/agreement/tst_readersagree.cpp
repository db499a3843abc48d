// The graph readers give what the readers before them gave (agreement/reference/): the same
// graph (nodes, edges, property names, types, defaults and values) or the same error (file, line
// and text), over the test files, the fuzz seeds, hand-made documents of the XML features the
// fast GraphML parser takes or declines, and many damaged copies of all of them.
#include "agreement/reference/CsvGraphReader.h"
#include "agreement/reference/GraphMLReader.h"
#include "dovrel/core/io/CsvGraphReader.h"
#include "dovrel/core/io/GraphMLFastParser.h"
#include "dovrel/core/io/GraphMLReader.h"

#include "StringOutput.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include <random>

using namespace dov;

namespace {

// Everything a reader's graph holds, as text.
std::string describe(const Graph &g) {
  // Nodes and edges appear by id and in the graph's own order, so two graphs give the same text
  // only if both readers numbered them alike. An edge from node 0 to node 1 reads " 0>1".
  std::string text = std::to_string(g.numberOfNodes()) + " nodes, edges:";
  for (edge e : g.edges())
    text += " " + std::to_string(g.source(e).id) + ">" + std::to_string(g.target(e).id);
  for (const std::string &name : g.getProperties()) {
    const PropertyInterface *p = g.getProperty(name);
    // Type and both defaults come before the values, so a property of another type shows up even
    // when its values print the same. The " /" further down parts node values from edge values.
    text += "\n" + name + " " + p->getTypename() + " [" + p->getNodeDefaultStringValue() + "|" +
            p->getEdgeDefaultStringValue() + "]";
    for (node n : g.nodes())
      text += "|" + p->getNodeStringValue(n);
    text += " /";
    for (edge e : g.edges())
      text += "|" + p->getEdgeStringValue(e);
  }
  return text;
}

// A reader's answer: the graph described, or the error.
std::string outcome(const std::unique_ptr<Graph> &graph, const GraphFileError &error) {
  // The error is looked at only when there is no graph. The "error: " prefix marks a failed read;
  // a described graph starts with its node count instead.
  return graph ? describe(*graph) : "error: " + error.text();
}

// Takes the bytes by value because QBuffer wants a pointer to a non-const array, and that array
// has to outlive the buffer. Both GraphML readers go through here, so they differ only in the
// function passed as `read`.
template <typename Read> std::string fromBuffer(QByteArray bytes, Read read) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  GraphFileError error;
  const auto graph = read(buffer, &error);
  return outcome(graph, error);
}

// The file name has to be the same as in currentGraphML, since outcome puts the error's text into
// the result that is compared.
std::string referenceGraphML(const QByteArray &bytes) {
  return fromBuffer(bytes, [](QIODevice &d, GraphFileError *e) {
    return reference::readGraphML(d, "mem.graphml", e);
  });
}

std::string currentGraphML(const QByteArray &bytes) {
  return fromBuffer(
      bytes, [](QIODevice &d, GraphFileError *e) { return readGraphML(d, "mem.graphml", e); });
}

// A buffer that hands out at most a few bytes per read, as a slow device may, so that every token
// of a document arrives in pieces.
class Trickle : public QBuffer {
public:
  // Unbuffered keeps QIODevice from placing its own read buffer between the caller and readData,
  // which would hide the short reads.
  Trickle(QByteArray *bytes, qint64 piece) : QBuffer(bytes), piece(piece) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

protected:
  qint64 readData(char *data, qint64 maxSize) override {
    // The smaller of the two sizes keeps within the caller's room: a request for 6 bytes with a
    // piece of 4 gives 4, then the remaining 2 on the next call.
    return QBuffer::readData(data, qMin(maxSize, piece));
  }

private:
  qint64 piece;
};

// The fast parser's graph, or "declined"; read in pieces of `piece` bytes when given.
std::string fastGraphML(QByteArray bytes, qint64 piece = 0) {
  // Both devices look at the same local copy of the bytes, but only the chosen one is read.
  // `whole` is opened only for piece 0; Trickle opens itself.
  QBuffer whole(&bytes);
  Trickle pieces(&bytes, piece);
  QIODevice &buffer = piece > 0 ? static_cast<QIODevice &>(pieces) : whole;
  if (piece == 0)
    whole.open(QIODevice::ReadOnly);
  GraphFileError error;
  bool declined = false;
  const auto graph = parseGraphMLFast(buffer, "mem.graphml", &error, {}, declined);
  // Declining is tested before the graph, as it is a permitted answer. A parser that neither
  // declines nor returns a graph gives a text that matches no outcome(), whose failures begin with
  // "error: ", so graphmlAgrees fails on it.
  if (declined)
    return "declined";
  return graph ? describe(*graph) : "not declined, yet no graph: " + error.text();
}

// qFatal ends the whole run, so an unreadable input cannot pass for an empty document.
QByteArray fileBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

// Sorting by name fixes the order in each folder. Callers draw damage from one random sequence
// over the list, so another order would damage the files differently.
QList<QByteArray> filesNamed(const QStringList &patterns) {
  QList<QByteArray> files;
  for (const QString &folder : {QStringLiteral(DOV_SOURCE_DIR "/tests/dovrel/core/io/data"),
                                QStringLiteral(DOV_SOURCE_DIR "/examples")})
    for (const QFileInfo &info : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name))
      files << fileBytes(info.filePath());
  return files;
}

QByteArray graphml(const QByteArray &keys, const QByteArray &body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n" +
         keys + "\n<graph id=\"G\" edgedefault=\"directed\">\n" + body + "\n</graph>\n</graphml>\n";
}

// Documents of the features that decide between the two GraphML parsers, valid or not.
QList<QByteArray> handMadeGraphML() {
  // The bodies below refer to these four key ids, s, d, l and c; the one that uses "q" therefore
  // names an undeclared key. Only d applies to edges too and has a default, so an edge without
  // data still has a weight to compare.
  const QByteArray keys =
      "<key id=\"s\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>"
      "<key id=\"d\" for=\"all\" attr.name=\"weight\" attr.type=\"double\"><default>1</default>"
      "</key><key id=\"l\" for=\"node\" attr.name=\"big\" attr.type=\"long\"/>"
      "<key id=\"c\" for=\"node\" attr.name=\"viewColor\" attr.type=\"string\" "
      "dovrel.type=\"color\"/>";
  // Node b has no data, so its label and weight show the defaults.
  const QByteArray nodes = "<node id=\"a\"><data key=\"s\">A</data></node><node id=\"b\"/>";
  QList<QByteArray> documents;
  for (const QByteArray &body : QList<QByteArray>{
           nodes + "<edge source=\"a\" target=\"b\"><data key=\"d\">2.5</data></edge>",
           // values: references, blanks, line ends, CDATA and comments inside
           "<node id=\"a\"><data key=\"s\"> x &amp; &lt;&gt;&quot;&apos; &#233;&#x1F600; </data>"
           "</node>",
           "<node id=\"a\"><data key=\"s\">one\r\ntwo\rthree\n&#13;&#10;four</data></node>",
           "<node id=\"a\"><data key=\"s\">a<!-- c -->b<![CDATA[<&>]]>c</data></node>",
           "<node id=\"a\"><data key=\"s\"><![CDATA[line\r\nend]]></data></node>",
           "<node id=\"a\"><data key=\"s\">\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</data></node>",
           "<node id=\"a\"><data key=\"s\">&#xFFFE;</data></node>",
           "<node id=\"a\"><data key=\"s\">\xEF\xBF\xBE</data></node>",
           "<node id=\"a\"><data key=\"s\">\xED\xA0\x80</data></node>",
           "<node id=\"a\"><data key=\"s\">&#0;</data></node>",
           "<node id=\"a\"><data key=\"s\">&#x;</data></node>",
           "<node id=\"a\"><data key=\"s\">&#-5;</data></node>",
           "<node id=\"a\"><data key=\"s\">&unknown;</data></node>",
           "<node id=\"a\"><data key=\"s\">a]]>b</data></node>",
           "<node id=\"a\"><data key=\"s\">\x01</data></node>",
           "<node id=\"a\"><data key=\"s\">\x7F</data></node>",
           "<node id=\"a\"><data key=\"s\">\xC0\xAF</data></node>",
           "<node id=\"a\"><data key=\"s\">x<b/></data></node>",
           "<node id=\"a\"><data key=\"s\"><?pi x?></data></node>",
           // attributes: quotes, references and blanks in values, prefixes, duplicates
           "<node id='a\tb&#9;c\r\nd'/><node id=\"&lt;&#x41;\"/>",
           "<node id=\"a\" id=\"b\"/>",
           "<node id=\"a\" x:id=\"b\" xmlns:x=\"urn:x\"/>",
           "<node id=\"a\" x:k=\"1\" y:k=\"2\" xmlns:x=\"urn:s\" xmlns:y=\"urn:s\"/>",
           "<node id=\"a\" x:k=\"1\"/>",
           "<node id=\"a\" xml:lang=\"fr\"/>",
           "<node id=\"a<\"/>",
           "<node id=\"a\"k=\"1\"/>",
           "<node id=a/>",
           "<node id=\"a\" />\n<node\n id\n=\n\"b\"\n/>",
           // elements: namespaces, other tools' data, nesting, ids, edges named before nodes
           "<g:node xmlns:g=\"http://graphml.graphdrawing.org/xmlns\" id=\"a\"/>",
           "<node id=\"a\" xmlns=\"urn:other\"><node id=\"b\"/></node><node id=\"c\"/>",
           "<node id=\"a\" xmlns=\"\"/>",
           "<x:node id=\"a\"/>",
           "<n:a xmlns:n=\"urn:n\"><n:b><deep><node id=\"x\"/></deep></n:b></n:a>",
           "<node id=\"a\"><graph><node id=\"b\"/><edge source=\"b\" target=\"a\"/></graph>"
           "<data key=\"s\">outer</data></node>",
           "<edge source=\"b\" target=\"a\"><graph><edge source=\"a\" target=\"a\">"
           "<data key=\"d\">3</data></edge></graph><data key=\"d\">4</data></edge>" + nodes,
           "<node id=\"n0\"/><node id=\"n1\"/><node id=\"n3\"/><edge source=\"n1\" target=\"n3\"/>",
           "<node id=\"n0\"/><node id=\"n00\"/><node id=\"n0\"/>",
           "<node id=\"n0\"/><node id=\"n1\"/><edge source=\"n01\" target=\"n1\"/>",
           nodes + "<edge source=\"a\" target=\"z\"/>",
           // values by type: long widened after int values, negative zero, errors
           "<node id=\"a\"><data key=\"l\">-0</data></node><node id=\"b\"><data key=\"l\">"
           "9000000000</data></node><node id=\"c\"><data key=\"l\">-0</data></node>",
           "<node id=\"a\"><data key=\"d\">-0</data><data key=\"c\">#ff000080</data></node>",
           "<node id=\"a\"><data key=\"d\">x</data></node>",
           "<node id=\"a\"><data key=\"c\">(1,2,3)</data></node>",
           "<node id=\"a\"><data key=\"q\">1</data></node>",
           "<node id=\"a\"/><node id=\"a\"/>",
           "<node/>",
           "<hyperedge/>",
           "<node id=\"a\"></nod>",
           "<node id=\"a\"></node></graph><graph>",
       })
    documents << graphml(keys, body);
  // The second set varies what comes before the root element. `body` is the valid document from
  // "<graphml" on, without its XML declaration, so each start takes the declaration's place and
  // the empty one leaves none.
  const QByteArray plain = graphml(keys, nodes);
  const QByteArray body = plain.mid(plain.indexOf("<graphml"));
  for (const QByteArray &start : QList<QByteArray>{
           "", "\xEF\xBB\xBF", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n", "<?xml version='1.0'?>",
           "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>",
           "<?xml version=\"1.1\"?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
           "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "<?xml version=\"1.0\" standalone=\"maybe\"?>",
           "<?xml  version = \"1.0\"  ?>", "<?xml version=\"1.0\"encoding=\"UTF-8\"?>",
           " <?xml version=\"1.0\"?>", "<?xml-stylesheet href=\"a\"?>", "<!-- first -->",
           "<!-- a -- b -->", "<!-- a --->", "<!DOCTYPE graphml SYSTEM \"graphml.dtd\">",
           "<!DOCTYPE graphml [<!ENTITY a \"b\">]>", "text", "<![CDATA[x]]>"})
    documents << start + body;
  // Next comes content after the root element, then the same document with other line ends, an
  // empty one and bare roots. replace() changes the array it is called on, hence the temporary
  // copies of `plain`.
  documents << plain + "<!-- after -->\n  " << plain + "<x/>" << plain + "x"
            << QByteArray(plain).replace("\n", "\r\n") << QByteArray(plain).replace("\n", "\r")
            << QByteArray() << QByteArray("<graphml/>") << QByteArray("<svg/>");
  return documents;
}

// csvAgrees uses each of these both as a node table and as an edge table, so most are also read as
// edges without source and target columns. Among the values are 3000000000, which does not fit a
// 32-bit int, and 007 beside 7, equal as numbers but not as text.
QList<QByteArray> handMadeTables() {
  return {"id,name,weight\na,Lyon,1\nb,\"Paris, France\",2.5\nc,Marseille,\n",
          "id;lat\na;45,75\nb;-0\n",
          "name,size\nx,-0\ny,1.5\nz,007\n",
          "id,x\n1,true\n2,FALSE\n",
          "id,x\na,3000000000\nb,1\n",
          "id\n\"a\"\"b\"\n\"c\nd\"\n",
          "\xEF\xBB\xBFid,n\r\na,1\r\n\r\nb,2",
          "id,name\na,\xC3\xA9t\xC3\xA9\n",
          "id,name\n0,a\n2,b\n1,c\n",
          "id\n3\n1\n3\n",
          "id\n7\n007\n",
          "id\n4000000000\n1\n",
          "v\n-0\n1.5\n",
          "id,weight\na,-0\nb,2\nc,+1\n",
          "source,target\n"};
}

// Copies of a document with damage at places picked by a fixed seed: cut short, a byte replaced,
// a piece of markup put in.
QList<QByteArray> damaged(const QByteArray &document, int copies, std::mt19937 &random) {
  // The last two bytes break UTF-8: C3 needs a continuation byte after it, and FF occurs in no
  // valid text. The last of the pieces below is likewise the first two bytes of a three-byte
  // character.
  static const char bytes[] = "<>&\"'=:/ \r\n\t-]![?x0#;\xC3\xFF";
  static const QList<QByteArray> pieces = {
      "<!--x-->", "<![CDATA[y]]>", "&amp;", "&#38;", "&bogus;", "<?pi?>", "<!DOCTYPE x>",
      " xmlns:q=\"urn:q\"", " q:a=\"1\"", "<data key=\"d0\">5</data>", "</node>", "<node id=\"n0\"/>",
      "\xEF\xBB\xBF", "\r\n", "]]>", "--", "\xE2\x82"};
  QList<QByteArray> copiesMade;
  // Without a byte there is no place to pick: the range below would run from 0 to -1, which the
  // distribution does not allow.
  if (document.isEmpty())
    return copiesMade;
  // Places run from 0 to the last byte, so a cut always removes something, and at place 0
  // everything. An inserted piece goes in front of an existing byte, not after the last.
  std::uniform_int_distribution<int> at(0, document.size() - 1), kind(0, 2);
  for (int i = 0; i < copies; ++i) {
    QByteArray copy = document;
    // Each copy draws a place, then a kind, then a byte or piece if the kind needs one. All copies
    // share the generator, so an added or dropped draw changes every later copy.
    const int place = at(random);
    switch (kind(random)) {
    case 0:
      copy.truncate(place);
      break;
    case 1:
      // The array ends with the string's terminating zero; the -1 keeps it out of the draw.
      copy[place] = bytes[std::size_t(random() % (sizeof bytes - 1))];
      break;
    default:
      copy.insert(place, pieces[int(random() % std::size_t(pieces.size()))]);
      break;
    }
    copiesMade << copy;
  }
  return copiesMade;
}

// Stops a comparison that runs far longer than it should, saying so.
class TimeBound {
public:
  // Time counts from construction, so make the object after the inputs are built. It interrupts
  // nothing itself: the loops ask tripped() before each input, and a call already running finishes
  // first.
  explicit TimeBound(qint64 milliseconds) : limit(milliseconds) { clock.start(); }
  bool tripped() const { return clock.elapsed() > limit; }

private:
  QElapsedTimer clock;
  qint64 limit;
};

// Two minutes, counted separately in each test that makes a TimeBound.
constexpr qint64 kTimeBoundMs = 120000;

} // namespace

// Qt Test calls each private slot as a test of its own; they share no state. Three compare with
// the reference readers, and the two named after the fast parser look at that parser alone.
class TestReadersAgree : public QObject {
  Q_OBJECT
private slots:
  void graphmlAgrees();
  void fastParserReadsPieces();
  void fastParserTakesCommonFiles();
  void graphmlFilesAgreeByPath();
  void csvAgrees();
};

// The reference reader's answer is the expected one. The current reader has to match it for every
// document, the fast parser only where it does not decline. A failed QCOMPARE returns from the
// test, so the first disagreement ends it.
void TestReadersAgree::graphmlAgrees() {
  QList<QByteArray> documents = handMadeGraphML() + filesNamed({"*.graphml"});
  std::mt19937 random(20241221);
  // Loops over a copy of the list because the body appends to `documents`; walking the list itself
  // would use invalidated iterators and damage the damaged copies in turn. Documents over 100000
  // bytes get 20 copies instead of 300.
  for (const QByteArray &document : QList<QByteArray>(documents))
    documents << damaged(document, document.size() > 100000 ? 20 : 300, random);
  const TimeBound bound(kTimeBoundMs);
  int takenFast = 0;
  for (const QByteArray &document : documents) {
    QVERIFY2(!bound.tripped(), "the comparison ran past its time bound");
    const std::string expected = referenceGraphML(document);
    QCOMPARE(currentGraphML(document), expected);
    const std::string fast = fastGraphML(document);
    if (fast != "declined") {
      ++takenFast;
      QCOMPARE(fast, expected);
      // Once the whole document was taken, reading it 5 bytes at a time must be taken too:
      // "declined" would not equal `expected`.
      QCOMPARE(fastGraphML(document, 5), expected);
    }
  }
  // The comparison means something only if the fast parser took many of the documents.
  QVERIFY2(takenFast > 500, QByteArray::number(takenFast));
}

// Tokens cut anywhere by the reads are read whole.
void TestReadersAgree::fastParserReadsPieces() {
  QByteArray sample = "abcdef";
  Trickle trickle(&sample, 3);
  char bytes[6];
  QCOMPARE(trickle.read(bytes, 6), qint64(3)); // the pieces do reach the parser
  const QList<QByteArray> documents = handMadeGraphML() + filesNamed({"cities*.graphml"});
  // The comparison covers "declined" as well, so where the reads cut must not change whether a
  // document is taken. Pieces of one byte split every tag name and every multi-byte character.
  for (const QByteArray &document : documents)
    for (qint64 piece : {1, 2, 7})
      QCOMPARE(fastGraphML(document, piece), fastGraphML(document));
}

// Only declining fails here; whether the graph is right is checked in graphmlAgrees, which reads
// the same files. The message shows the start of the document because filesNamed keeps no file
// names.
void TestReadersAgree::fastParserTakesCommonFiles() {
  for (const QByteArray &document : filesNamed({"*.graphml"}))
    QVERIFY2(fastGraphML(document) != "declined", document.left(200).constData());
}

// Files read by name, with progress reported, as the host reads them.
void TestReadersAgree::graphmlFilesAgreeByPath() {
  for (const QString &folder : {QStringLiteral(DOV_SOURCE_DIR "/tests/dovrel/core/io/data"),
                                QStringLiteral(DOV_SOURCE_DIR "/examples")})
    for (const QFileInfo &info : QDir(folder).entryInfoList({"*.graphml"}, QDir::Files)) {
      const std::string path = info.filePath().toStdString();
      std::vector<double> fractions;
      // Only the current reader gets this callback; the reference reader runs with its default,
      // empty progress.
      const auto progress = [&](double fraction) {
        fractions.push_back(fraction);
        return true;
      };
      GraphFileError expectedError, error;
      const auto expected = reference::readGraphML(path, &expectedError);
      const auto graph = readGraphML(path, &error, progress);
      QCOMPARE(outcome(graph, error), outcome(expected, expectedError));
      // Fractions may repeat but not fall, and the last has to be 1, whether the file gives a
      // graph or an error. back() relies on at least one report for each file.
      QVERIFY(std::is_sorted(fractions.begin(), fractions.end()));
      QCOMPARE(fractions.back(), 1.0);
    }
}

void TestReadersAgree::csvAgrees() {
  // Node tables with the edge tables that join them.
  QList<QPair<QByteArray, QByteArray>> pairs;
  for (const QString &base : {QStringLiteral(DOV_SOURCE_DIR "/tests/dovrel/core/io/data/places"),
                              QStringLiteral(DOV_SOURCE_DIR "/examples/european-capitals")})
    pairs << qMakePair(fileBytes(base + ".csv"), fileBytes(base + ".edges.csv"));
  // The node table for trying each hand-made table as edges; its quoted comma and empty last
  // weight need proper CSV reading too.
  const QByteArray nodes = "id,name,weight\na,Lyon,1\nb,\"Paris, France\",2.5\nc,Marseille,\n";
  // Every table makes four pairs: three as nodes, one as edges. In the second edge table "01" and
  // " 2" are near misses of 1 and 2, and the readers must agree on whether they name the same
  // nodes.
  for (const QByteArray &table : handMadeTables())
    pairs << qMakePair(table, QByteArray("source,target,weight\na,b,1\nb,c,-0\n"))
          << qMakePair(table, QByteArray("source,target\n0,1\n2,01\n1, 2\n7,3\n"))
          << qMakePair(table, QByteArray("source,target,weight\na,b,0.5\n"))
          << qMakePair(nodes, table);
  // Here the node table's only column is not called id, while the edges still refer to 1, 2 and
  // 01.
  pairs << qMakePair(QByteArray("x\n1\n2\n"), QByteArray("source,target\n1,2\n2,01\n"));
  // Tables large enough to be read on several cores, whole and with a fault near their end.
  QByteArray largeNodes = "id,count,share,name,flag,code\n";
  QByteArray largeEdges = "source;target;weight\n";
  for (int i = 0; i < 60000; ++i) {
    // Row 1 is n1,1,0.125,"P 1",true,01 and row 35 is n35,0,-0,"P 35",true,05. So negative zero,
    // quoted text, mixed-case booleans and leading zeros recur through the whole table.
    largeNodes += "n" + QByteArray::number(i) + "," + QByteArray::number(i % 7 == 0 ? 0 : i) +
                  (i % 5 == 0 ? ",-0," : "," + QByteArray::number(i * 0.125) + ",") + "\"P " +
                  QByteArray::number(i) + "\"," + (i % 2 ? "true" : "FALSE") + ",0" +
                  QByteArray::number(i % 10) + "\n";
    // Three edges per node, 180000 in all; the remainder keeps each target among the 60000 nodes.
    // Semicolons part the columns because the weights have a decimal comma: i = 1, j = 2 gives
    // n1;n9;2,1.
    for (int j = 0; j < 3; ++j)
      largeEdges += "n" + QByteArray::number(i) + ";n" + QByteArray::number((i * 7 + j) % 60000) +
                    ";" + QByteArray::number(j) + "," + QByteArray::number(i % 4) + "\n";
  }
  // The second pair repeats node n17 and also has an edge to zz, which no row defines, so the
  // readers must agree on which table's fault is reported. The third has sound nodes and only the
  // edge to zz.
  pairs << qMakePair(largeNodes, largeEdges)
        << qMakePair(largeNodes + "n17,1,1,x,true,1\n", largeEdges + "n1;n2;1\nn1;zz;1\n")
        << qMakePair(largeNodes, largeEdges + "n1;zz;1\n");
  // A separate list, since the loop below walks `pairs` while it adds the damaged copies here.
  QList<QPair<QByteArray, QByteArray>> inputs = pairs;
  std::mt19937 random(1221);
  for (const auto &[nodeTable, edgeTable] : pairs) {
    // Leaves out the large tables: each pair adds up to 300 damaged copies, and every input is
    // read four times, by two readers with and without edges.
    if (nodeTable.size() > 100000)
      continue;
    // One table is damaged at a time while its partner stays whole, so a difference can be traced
    // to a single change.
    for (const QByteArray &copy : damaged(nodeTable, 150, random))
      inputs << qMakePair(copy, edgeTable);
    for (const QByteArray &copy : damaged(edgeTable, 150, random))
      inputs << qMakePair(nodeTable, copy);
  }
  // The view owns nothing, so `inputs` must stay unchanged while the readers run. Passing the size
  // keeps zero bytes inside the text.
  const auto view = [](const QByteArray &bytes) {
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
  };
  const TimeBound bound(kTimeBoundMs);
  for (const auto &[nodeTable, edgeTable] : inputs) {
    QVERIFY2(!bound.tripped(), "the comparison ran past its time bound");
    for (bool withEdges : {false, true}) {
      // No edge table at all is a different input from an empty one, which a copy cut at place 0
      // gives; both are tried.
      const std::optional<std::string_view> edges =
          withEdges ? std::optional<std::string_view>(view(edgeTable)) : std::nullopt;
      GraphFileError expectedError, error;
      const auto expected = reference::readCsvGraph(view(nodeTable), "nodes.csv", edges,
                                                    "edges.csv", &expectedError);
      const auto graph = readCsvGraph(view(nodeTable), "nodes.csv", edges, "edges.csv", &error);
      QCOMPARE(outcome(graph, error), outcome(expected, expectedError));
    }
  }
}

// Runs the tests without creating an application object, so the readers must work without one. The
// moc file is included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestReadersAgree)
#include "tst_readersagree.moc"
