/*
 * Checks that a line reader hands out an input's lines with their line ends, and that an input
 * over its byte limit yields no line and is flagged. Rows give content, limit, expected lines and
 * flag. The test reads a row twice: from a buffer whose size is known at once, and from a
 * sequential device that yields the bytes in small pieces.
 */
#include <QBuffer>
#include <QtTest>

#include <algorithm>
#include <string_view>

#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"

namespace {

// Bytes handed out as a pipe hands them out: in small pieces, with no size known beforehand.
class PipeLikeDevice : public QIODevice {
public:
  explicit PipeLikeDevice(const QByteArray &content) : content(content) {}
  bool isSequential() const override { return true; }

protected:
  qint64 readData(char *data, qint64 maxSize) override {
    // The smallest of the caller's room, one piece and what is left: given room enough, 2500 bytes
    // go out as 1000, 1000 and 500, then 0.
    const qint64 length = std::min<qint64>({maxSize, 1000, content.size() - offset});
    std::copy_n(content.constData() + offset, length, data);
    offset += length;
    return length;
  }
  qint64 writeData(const char *, qint64) override { return -1; }

private:
  QByteArray content;
  qint64 offset = 0;
};

} // namespace

class TestPolygonFileLines : public QObject {
  Q_OBJECT

private slots:
  void linesWithinTheLimit_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<bool>("tooLarge");
    const QByteArray longLine = QByteArray(100000, 'x') + '\n';
    QTest::newRow("ends at the limit") << QByteArray("ab\ncd\n") << qint64(6)
                                       << QList<QByteArray>{"ab\n", "cd\n"} << false;
    // Seven bytes against a limit of six: the two whole lines would fit, yet neither is expected.
    QTest::newRow("one byte over") << QByteArray("ab\ncd\ne") << qint64(6) << QList<QByteArray>{}
                                   << true;
    // The explicit lengths keep the NUL, at which a conversion from a plain literal would stop.
    QTest::newRow("last line unterminated, nul kept")
        << QByteArray("ab\nc\0d", 6) << qint64(100) << QList<QByteArray>{"ab\n", QByteArray("c\0d", 3)}
        << false;
    QTest::newRow("line longer than a piece")
        << longLine + "y" << qint64(200000) << QList<QByteArray>{longLine, "y"} << false;
    QByteArray shortLines;
    QList<QByteArray> eachShortLine;
    // Lines of 2 to 6 bytes, so that some straddle two pieces of the sequential device; together
    // they take 168890 bytes, well under the limit.
    for (int i = 0; i < 30000; ++i) {
      eachShortLine << QByteArray::number(i) + '\n';
      shortLines += eachShortLine.back();
    }
    QTest::newRow("short lines across pieces") << shortLines << qint64(1000000) << eachShortLine
                                               << false;
    QTest::newRow("long line over the limit") << longLine << qint64(99999) << QList<QByteArray>{}
                                              << true;
    QTest::newRow("empty") << QByteArray() << qint64(0) << QList<QByteArray>{} << false;
  }

  // Sized and pipe-like inputs alike: nothing of an input over the limit counts.
  void linesWithinTheLimit() {
    QFETCH(QByteArray, content);
    QFETCH(qint64, maxBytes);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(bool, tooLarge);
    QBuffer sized;
    sized.setData(content);
    PipeLikeDevice pipeLike(content);
    for (QIODevice *input : {static_cast<QIODevice *>(&sized), static_cast<QIODevice *>(&pipeLike)}) {
      QVERIFY(input->open(QIODevice::ReadOnly));
      dov::PolygonFileLines reader(*input, maxBytes);
      QList<QByteArray> read;
      std::string_view line;
      // One line more than expected is enough to show a fault, and bounds the loop.
      while (read.size() <= lines.size() && reader.next(line)) {
        read << QByteArray(line.data(), int(line.size()));
      }
      QCOMPARE(read, lines);
      QCOMPARE(reader.tooLarge(), tooLarge);
      // Asked again after the end or a refusal, the reader must still give nothing.
      QVERIFY(!reader.next(line));
    }
  }
};

QTEST_GUILESS_MAIN(TestPolygonFileLines)
#include "tst_PolygonFileLines.moc"
