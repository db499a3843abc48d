/*
 * Pins down how dov::parsePairReply turns a reply text such as "(44.8084, -0.596805)" into two
 * doubles. Each row is parsed on its own, without a page, and a half that cannot be read as a
 * number gives 0 while the other half still counts.
 */
#include <QtTest>

#include "views/ZelvaneMapsView/webmap/PairReply.h"

class TestPairReply : public QObject {
  Q_OBJECT

private slots:
  void readsBothNumbers_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::newRow("latitude/longitude text") << "(44.8084, -0.596805)" << 44.8084 << -0.596805;
    QTest::newRow("point text with fractions") << "(12.5, -3.25)" << 12.5 << -3.25;
    QTest::newRow("exponent notation") << "(1e-7, 2)" << 0.0000001 << 2.0;
    QTest::newRow("capital exponent and sign") << "(-2.5E+3, +4)" << -2500.0 << 4.0;
    QTest::newRow("blanks around numbers") << "(  7 ,   8  )" << 7.0 << 8.0;
    QTest::newRow("empty text") << "" << 0.0 << 0.0;
    QTest::newRow("unrelated text") << "undefined" << 0.0 << 0.0;
    QTest::newRow("only the second is a number") << "(abc, 5)" << 0.0 << 5.0;
    QTest::newRow("only the first is a number") << "(5, abc)" << 5.0 << 0.0;
    QTest::newRow("number followed by text is no number") << "(5km, 6)" << 0.0 << 6.0;
    // The first half is everything before the last comma, here "1,2", which is no number and gives
    // 0.
    QTest::newRow("last comma splits") << "(1,2, 3)" << 0.0 << 3.0;
    QTest::newRow("no closing parenthesis") << "(1, 2" << 1.0 << 2.0;
    QTest::newRow("text after the closing parenthesis") << "(1, 2) m" << 1.0 << 2.0;
    // Without a comma the closing parenthesis stays in the first half, and "9)" is no number. The
    // next row drops its leading character though it is no parenthesis, leaving 9.
    QTest::newRow("no comma: first runs to the end") << "(9)" << 0.0 << 0.0;
    QTest::newRow("no comma, no parenthesis") << "x9" << 9.0 << 0.0;
  }

  void readsBothNumbers() {
    QFETCH(QString, reply);
    QFETCH(double, first);
    QFETCH(double, second);
    const std::pair<double, double> pair = dov::parsePairReply(reply);
    QCOMPARE(pair.first, first);
    QCOMPARE(pair.second, second);
  }
};

QTEST_APPLESS_MAIN(TestPairReply)
#include "tst_PairReply.moc"
