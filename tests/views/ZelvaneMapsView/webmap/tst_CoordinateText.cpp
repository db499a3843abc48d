/*
 * Checks that coordinateText writes a coordinate with at most six significant digits and a decimal
 * point, whatever locale the user has. One table covers rounding and the change to exponent form;
 * a separate test switches both the Qt and the C locale.
 */
#include <QLocale>
#include <QtTest>
#include <clocale>
#include <limits>

#include "views/ZelvaneMapsView/webmap/CoordinateText.h"

class TestCoordinateText : public QObject {
  Q_OBJECT

private slots:
  void sixSignificantDigitsInCNotation_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("rounded to six digits") << 44.80841 << "44.8084";
    QTest::newRow("trailing zeros dropped") << -0.5968050 << "-0.596805";
    QTest::newRow("whole number without point") << 180.0 << "180";
    QTest::newRow("negative whole number") << -90.0 << "-90";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("rounding up carries") << 9.9999996 << "10";
    // The exponent form starts below 0.0001 and when the rounded value reaches 1000000, so 0.0001
    // and 999999 are the last plain values on either side.
    QTest::newRow("small magnitude in exponent form") << 1e-7 << "1e-07";
    QTest::newRow("smallest plain magnitude") << 0.0001 << "0.0001";
    QTest::newRow("large magnitude in exponent form") << 123456789.0 << "1.23457e+08";
    QTest::newRow("largest plain magnitude") << 999999.0 << "999999";
  }

  void sixSignificantDigitsInCNotation() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(dov::coordinateText(value), text);
  }

  // A user whose locale writes decimal commas still sends '.' to the page.
  void userLocaleIsIgnored() {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns null when the system lacks the locale.
    const bool cLocaleChanged = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const QString text = dov::coordinateText(-0.5968050);
    // Both locales are restored before the comparison, because a failing QCOMPARE returns at once
    // and would leave them changed.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(previous);
    QCOMPARE(text, QStringLiteral("-0.596805"));
    if (!cLocaleChanged) {
      qInfo("de_DE.UTF-8 is not installed: only the Qt default locale was changed");
    }
  }
};

QTEST_APPLESS_MAIN(TestCoordinateText)
#include "tst_CoordinateText.moc"
