/*
 * Checks how a user message is delivered: as a modal box in an interactive run, or as one line on
 * standard error otherwise. The box test arms a callback first, because showUserMessage() does not
 * return until the box is closed, and the callback inspects and closes it. The other test
 * redirects the standard error descriptor to a temporary file and compares the text. Both depend
 * on a process-wide switch, which cleanup() turns back on after each test.
 */
#include "support/MarkupText.h"
#include "support/NextModalDialog.h"

#include "dovrel/gui/UserMessages.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

// Lets the enum travel in a QVariant, which the test data table and QFETCH need.
Q_DECLARE_METATYPE(dov::MessageKind)

namespace {

// What the process writes to its standard error while it lives.
class StandardErrorCapture {
public:
  // Text already buffered is flushed to the old target before the switch, and dup() keeps that
  // target open for restore().
  StandardErrorCapture() {
    file.open();
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
  }
  ~StandardErrorCapture() { restore(); }
  // Ends the capture before reading: restore() flushes what is still buffered into the file, and
  // the offset, left at the end by the writes, goes back to 0.
  QString text() {
    restore();
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
  }

private:
  // Runs from text() and again from the destructor; saved turns -1 the first time, so the second
  // call does nothing and no descriptor is closed twice.
  void restore() {
    if (saved < 0)
      return;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    saved = -1;
  }
  QTemporaryFile file;
  int saved = -1;
};

} // namespace

class TestUserMessages : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { dov::setInteractiveMessages(true); }
  void interactiveRunShowsAModalBoxOfPlainText_data();
  void interactiveRunShowsAModalBoxOfPlainText();
  void otherRunsWriteTheLineAndReturnAtOnce();
};

void TestUserMessages::interactiveRunShowsAModalBoxOfPlainText_data() {
  QTest::addColumn<dov::MessageKind>("kind");
  QTest::addColumn<int>("icon");
  QTest::newRow("information") << dov::MessageKind::Information << int(QMessageBox::Information);
  QTest::newRow("warning") << dov::MessageKind::Warning << int(QMessageBox::Warning);
  QTest::newRow("critical") << dov::MessageKind::Critical << int(QMessageBox::Critical);
}

void TestUserMessages::interactiveRunShowsAModalBoxOfPlainText() {
  QFETCH(dov::MessageKind, kind);
  QFETCH(int, icon);
  const MarkupText markup;
  QVERIFY(dov::interactiveMessages());
  bool seen = false;
  QString problem;
  int shownIcon = -1;
  answerNextModalDialog<QMessageBox>(5000, [&](QMessageBox *box) {
    seen = true;
    shownIcon = box->icon();
    // Qt gives this object name to the label with a message box's text.
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    problem = label ? MarkupText::problemShowing(*label, "read " + MarkupText::text())
                    : QStringLiteral("the box has no text label");
    box->close();
  });
  QElapsedTimer shown;
  shown.start();
  dov::showUserMessage(kind, "Title", "Cannot read " + MarkupText::text() + ".poly");
  QVERIFY2(seen, "no message box appeared within 5 s");
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
  QCOMPARE(shownIcon, icon);
}

void TestUserMessages::otherRunsWriteTheLineAndReturnAtOnce() {
  dov::setInteractiveMessages(false);
  QVERIFY(!dov::interactiveMessages());
  // A box that appears after all is closed and counted, so that the test ends.
  bool boxShown = false;
  answerNextModalDialog<QMessageBox>(3000, [&boxShown](QMessageBox *box) {
    boxShown = true;
    box->close();
  });
  StandardErrorCapture errors;
  QElapsedTimer clock;
  clock.start();
  dov::showUserMessage(dov::MessageKind::Critical, "Can't read .poly file",
                       "We can't read .poly file : " + MarkupText::text());
  const qint64 elapsed = clock.elapsed();
  // Read before the checks, so that standard error is back in place when a failure is reported.
  const QString written = errors.text();
  QVERIFY2(!boxShown, "a message box was shown in a run without a user");
  QVERIFY2(elapsed < 1000, qPrintable(QString("took %1 ms").arg(elapsed)));
  QCOMPARE(written, "Can't read .poly file: We can't read .poly file : " + MarkupText::text() +
                        "\n");
}

QTEST_MAIN(TestUserMessages)
#include "tst_usermessages.moc"
