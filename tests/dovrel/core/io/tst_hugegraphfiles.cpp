#include "dovrel/core/io/CsvGraphReader.h"
#include "dovrel/core/io/GraphMLReader.h"

#include "support/PeakMemory.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dov;

namespace {

// A file of `bytes` bytes that takes no disk: `start`, then a hole.
void writeSparse(const QString &path, const QByteArray &start, qint64 bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(start), start.size());
  QVERIFY(file.resize(bytes));
}

// A document made as it is read, so that a huge one takes neither disk nor memory: `head`,
// `middle` repeated `repeats` times, then `tail`.
class GeneratedDocument : public QIODevice {
public:
  GeneratedDocument(const QByteArray &head, const QByteArray &middle, qint64 repeats,
                    const QByteArray &tail)
      : head(head), middle(middle), tail(tail), tailStart(head.size() + middle.size() * repeats) {
    open(QIODevice::ReadOnly);
  }

  bool isSequential() const override { return true; }

protected:
  qint64 readData(char *data, qint64 maxSize) override {
    const qint64 count = qMin(maxSize, tailStart + tail.size() - at);
    for (qint64 i = 0; i < count; ++i, ++at)
      data[i] = at < head.size() ? head[int(at)]
                : at < tailStart ? middle[int((at - head.size()) % middle.size())]
                                 : tail[int(at - tailStart)];
    return count > 0 ? count : -1;
  }
  qint64 writeData(const char *, qint64) override { return -1; }

private:
  QByteArray head, middle, tail;
  qint64 tailStart;
  qint64 at = 0;
};

const QByteArray graphmlHead = "<?xml version=\"1.0\"?>\n"
                               "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
                               "<key id=\"d0\" for=\"node\" attr.name=\"label\" "
                               "attr.type=\"string\"/>\n"
                               "<graph edgedefault=\"directed\"><node id=\"n0\">";
const QByteArray graphmlTail = "</node></graph></graphml>\n";

// One node labelled with `letters` letters.
GeneratedDocument labelOf(qint64 letters) {
  return GeneratedDocument(graphmlHead + "<data key=\"d0\">", "x", letters,
                           "</data>" + graphmlTail);
}

// Well past what refusing a file before reading it may cost.
constexpr qint64 kUnreadMemoryBound = qint64(100) << 20;
// Well past what refusing a value over the reader's limit may cost, far below reading it all.
constexpr qint64 kHugeValueMemoryBound = qint64(512) << 20;

QByteArray memoryText(const PeakMemory &memory) {
  return QByteArray::number(memory.growthBytes() >> 20) + " MiB";
}

} // namespace

class TestHugeGraphFiles : public QObject {
  Q_OBJECT
private slots:
  void oversizedTablesAreRefusedUnread_data();
  void oversizedTablesAreRefusedUnread();
  void aHugeValueIsRefusedEarly();
  void aHugeValueInAFileIsRefusedEarly();
  void largeFilesOfSmallPiecesAreRead();
};

void TestHugeGraphFiles::oversizedTablesAreRefusedUnread_data() {
  QTest::addColumn<qint64>("nodeBytes");
  QTest::addColumn<qint64>("edgeBytes");
  const qint64 huge = qint64(3) << 29; // 1.5 GiB
  QTest::newRow("node table") << huge << qint64(0);
  QTest::newRow("edge table") << qint64(0) << huge;
}

void TestHugeGraphFiles::oversizedTablesAreRefusedUnread() {
  QFETCH(qint64, nodeBytes);
  QFETCH(qint64, edgeBytes);
  QTemporaryDir dir;
  const QString nodes = dir.filePath("g.csv"), edges = dir.filePath("g.edges.csv");
  writeSparse(nodes, "name\na\nb\n", qMax(nodeBytes, qint64(9)));
  writeSparse(edges, "source,target\na,b\n", qMax(edgeBytes, qint64(18)));
  const QString huge = nodeBytes > 0 ? nodes : edges;
  GraphFileError error;
  const PeakMemory memory;
  QVERIFY(!readCsvGraph(nodes.toStdString(), edges.toStdString(), &error));
  QVERIFY2(memory.growthBytes() < kUnreadMemoryBound, memoryText(memory));
  QCOMPARE(error.file, huge.toStdString());
  QVERIFY2(error.message.find("too large") != std::string::npos, error.text().c_str());
}

void TestHugeGraphFiles::aHugeValueIsRefusedEarly() {
  GeneratedDocument document = labelOf(qint64(1) << 29);
  GraphFileError error;
  const PeakMemory memory;
  QVERIFY(!readGraphML(document, "huge.graphml", &error));
  QVERIFY2(memory.growthBytes() < kHugeValueMemoryBound, memoryText(memory));
  QVERIFY2(error.message.find("longer than") != std::string::npos, error.text().c_str());
  QCOMPARE(error.line, 4L);
}

// A file is read by the fast parser first, which leaves a value this large to the stream parser:
// the message and the memory are the stream parser's.
void TestHugeGraphFiles::aHugeValueInAFileIsRefusedEarly() {
  QTemporaryDir dir;
  const QString path = dir.filePath("huge.graphml");
  {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(graphmlHead + "<data key=\"d0\">");
    const QByteArray letters(1 << 20, 'x');
    for (int i = 0; i < 80; ++i)
      QCOMPARE(file.write(letters), qint64(letters.size()));
    file.write("</data>" + graphmlTail);
  }
  GraphFileError error;
  const PeakMemory memory;
  QVERIFY(!readGraphML(path.toStdString(), &error));
  QVERIFY2(memory.growthBytes() < kHugeValueMemoryBound, memoryText(memory));
  QVERIFY2(error.message.find("longer than 64 MiB") != std::string::npos, error.text().c_str());
  QCOMPARE(error.line, 4L);
}

// The limit is on each piece, not on the file.
void TestHugeGraphFiles::largeFilesOfSmallPiecesAreRead() {
  const qint64 letters = qint64(48) << 20;
  GeneratedDocument longLabel = labelOf(letters);
  GraphFileError error;
  auto graph = readGraphML(longLabel, "long label.graphml", &error);
  QVERIFY2(graph, error.text().c_str());
  QCOMPARE(qint64(graph->getProperty("label")->getNodeStringValue(graph->nodes()[0]).size()),
           letters);
  // Another tool's element, larger than the limit, made of small elements.
  GeneratedDocument foreign(graphmlHead + "<x:blob xmlns:x=\"urn:other\">",
                            "<x:i>" + QByteArray(250, 'a') + "</x:i>\n", qint64(320) << 10,
                            "</x:blob>" + graphmlTail);
  graph = readGraphML(foreign, "foreign.graphml", &error);
  QVERIFY2(graph, error.text().c_str());
  QCOMPARE(graph->numberOfNodes(), 1u);
}

QTEST_APPLESS_MAIN(TestHugeGraphFiles)
#include "tst_hugegraphfiles.moc"
