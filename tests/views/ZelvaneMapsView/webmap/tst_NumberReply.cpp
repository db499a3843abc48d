/*
 * Checks how replies arriving as QVariant become integers: integerReply rounds to the nearest one,
 * while worldWidthReply truncates and then adds one. Replies without a usable number count as 0
 * before that addition, so the two functions give 0 and 1 for them.
 */
#include <QtTest>

#include "views/ZelvaneMapsView/webmap/NumberReply.h"

#include <limits>

class TestNumberReply : public QObject {
  Q_OBJECT

private slots:
  void integerReply_data() {
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<int>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("whole number") << QVariant(12.0) << 12;
    QTest::newRow("fraction rounds") << QVariant(4.6) << 5;
    QTest::newRow("negative") << QVariant(-3.0) << -3;
    QTest::newRow("an int") << QVariant(7) << 7;
    QTest::newRow("number text") << QVariant(QStringLiteral("9")) << 9;
    QTest::newRow("no value") << QVariant() << 0;
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 0;
    QTest::newRow("infinity") << QVariant(inf) << 0;
    QTest::newRow("minus infinity") << QVariant(-inf) << 0;
    // An int of 32 bits ends at 2147483647, so 3000000000 does not fit and yields 0 instead of a
    // wrapped value.
    QTest::newRow("beyond int, a few bits over") << QVariant(3e9) << 0;
    QTest::newRow("far beyond int") << QVariant(-1e20) << 0;
  }

  void integerReply() {
    QFETCH(QVariant, reply);
    QFETCH(int, expected);
    QCOMPARE(dov::integerReply(reply), expected);
  }

  void worldWidthReply_data() {
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << QVariant(8192.0) << 8193;
    // 255.7 is cut to 255 and becomes 256; rounding first would give 257.
    QTest::newRow("fraction truncated") << QVariant(255.7) << 256;
    // -5.5 is cut to -5, and adding one gives -4.
    QTest::newRow("negative truncated toward zero") << QVariant(-5.5) << -4;
    QTest::newRow("no value") << QVariant() << 1;
    QTest::newRow("not a number") << QVariant(QStringLiteral("wide")) << 1;
    // Qt can parse this text as a NaN, so a successful conversion alone does not make a reply
    // usable.
    QTest::newRow("NaN text") << QVariant(QStringLiteral("nan")) << 1;
    QTest::newRow("beyond int") << QVariant(1e20) << 1;
  }

  void worldWidthReply() {
    QFETCH(QVariant, reply);
    QFETCH(int, expected);
    QCOMPARE(dov::worldWidthReply(reply), expected);
  }
};

QTEST_APPLESS_MAIN(TestNumberReply)
#include "tst_NumberReply.moc"
