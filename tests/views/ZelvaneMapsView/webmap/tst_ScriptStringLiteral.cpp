/*
 * Sends texts full of quotes, line breaks and script fragments through dov::scriptStringLiteral,
 * evaluates each literal in one shared QWebPage and compares the value with the source text. A
 * second test fixes the exact spelling of the literals.
 */
#include <QApplication>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include "views/ZelvaneMapsView/webmap/ScriptStringLiteral.h"

// The literal is checked in the script engine the page runs in: it must evaluate to the very
// text, and nothing in the text may end it early or run as code.
class TestScriptStringLiteral : public QObject {
  Q_OBJECT

private:
  QWebPage page;

private slots:
  void initTestCase() {
    page.mainFrame()->setHtml(QStringLiteral("<html><body></body></html>"));
    // Set once and not reset between rows, so a text that ran as code would also fail the rows
    // after it.
    page.mainFrame()->evaluateJavaScript(QStringLiteral("var injected = false;"));
  }

  void evaluatesToTheTextItself_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("plain address") << QStringLiteral("12 Rue Sainte Catherine Bordeaux");
    QTest::newRow("double quote") << QStringLiteral("The \"Old\" Mill");
    QTest::newRow("single quote") << QStringLiteral("Land's End");
    QTest::newRow("backslash") << QStringLiteral("C:\\ \\\" \\u0041");
    QTest::newRow("line breaks") << QStringLiteral("line 1\nline 2\r\nline 3\rend");
    QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029c");
    QTest::newRow("closing a script element")
        << QStringLiteral("</script><script>injected = true;</script>");
    // Aimed at the parentheses the test puts around the literal: unescaped, the page would run
    // (""); injected = true; ("").
    QTest::newRow("breaking out of the call") << QStringLiteral("\"); injected = true; (\"");
    QTest::newRow("non-ASCII letters") << QString::fromUtf8("Zürich, Łódź, 東京");
    QTest::newRow("astral characters") << QString::fromUtf8("\xF0\x9F\x97\xBA map");
    // Half a surrogate pair is no character, but QString and script strings both hold 16-bit
    // units, so it has to come back unchanged.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x");
    QTest::newRow("control characters") << QString::fromUtf16(u"\u0000\u0008\t\u000B\u001F\u007F");
  }

  void evaluatesToTheTextItself() {
    QFETCH(QString, text);
    const QString literal = dov::scriptStringLiteral(text);
    QVERIFY(literal.startsWith(QLatin1Char('"')) && literal.endsWith(QLatin1Char('"')));
    const QVariant value =
        page.mainFrame()->evaluateJavaScript(QStringLiteral("(%1)").arg(literal));
    QCOMPARE(value.toString(), text);
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("injected")).toBool(), false);
  }

  void onlyLettersDigitsAndBlanksStayAsThey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("kept") << QStringLiteral("Abc 019 xyZ") << QStringLiteral("\"Abc 019 xyZ\"");
    QTest::newRow("punctuation escaped")
        << QStringLiteral("a,b.") << QStringLiteral("\"a\\u002cb\\u002e\"");
    QTest::newRow("separator escaped") << QString(QChar(0x2028)) << QStringLiteral("\"\\u2028\"");
  }

  void onlyLettersDigitsAndBlanksStayAsThey() {
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(dov::scriptStringLiteral(text), literal);
  }
};

QTEST_MAIN(TestScriptStringLiteral)
#include "tst_ScriptStringLiteral.moc"
