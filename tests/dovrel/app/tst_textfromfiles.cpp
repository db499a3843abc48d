/*
 * Checks that a file name made of markup is shown literally in each place listed here. Each data
 * row holds a function that brings the text to one place and returns what is wrong with it, or an
 * empty string. The one test function runs it through MarkupText and fails with the returned
 * description.
 */
#include "support/MarkupText.h"

#include "dovrel/app/GraphFileOpener.h"
#include "dovrel/app/MainWindow.h"
#include "dovrel/app/PluginListPanel.h"
#include "dovrel/core/Graph.h"
#include "dovrel/gui/UserMessages.h"

#include <QProgressDialog>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {

const QString cities = DOV_SOURCE_DIR "/tests/dovrel/app/data/cities.graphml";

// Shows the markup text at one place of the window and returns what is wrong with how it is shown;
// empty when it reads as written.
using Place = MarkupText::Place;

// The markup itself is the file name. Nothing is created here: rows that need a graph that opens
// copy one to this path first, and the others leave it absent.
QString markupFile(const MarkupText &markup) {
  return markup.filePath(MarkupText::text() + ".graphml");
}

} // namespace

// Test columns carry their values by metatype, so the function type has to be declared as one,
// outside any namespace and before its first use.
Q_DECLARE_METATYPE(Place)

// Names and contents of files, and what libraries say about them, reach labels and message boxes
// as plain text: markup in them must neither format the text nor load local images.
class TestTextFromFiles : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { dov::setInteractiveMessages(false); }
  void isShownAsWritten_data();
  void isShownAsWritten();
};

void TestTextFromFiles::isShownAsWritten_data() {
  QTest::addColumn<Place>("place");
  // The lambda is wrapped in Place because a row's value must have exactly the type of its column.
  QTest::newRow("summary of a file that failed to open") << Place([](const MarkupText &markup) {
    MainWindow window;
    window.openGraph(markupFile(markup));
    return MarkupText::problemInLabels(window);
  });
  QTest::newRow("summary of an open file") << Place([](const MarkupText &markup) {
    QFile::copy(cities, markupFile(markup));
    MainWindow window;
    // Without this check a failed copy would show the summary of a file that did not open, and the
    // row would test the wrong place.
    if (!window.openGraph(markupFile(markup)))
      return QStringLiteral("the copy of the graph did not open");
    return MarkupText::problemInLabels(window);
  });
  QTest::newRow("message of a file that failed to open") << Place([](const MarkupText &markup) {
    MainWindow window;
    return MarkupText::problemInMessageBox([&] { window.openGraph(markupFile(markup)); });
  });
  QTest::newRow("question about a changed graph") << Place([](const MarkupText &markup) {
    QFile::copy(cities, markupFile(markup));
    MainWindow window;
    window.openGraph(markupFile(markup));
    // The added node makes the graph differ from its file, so that opening another one brings up
    // the question.
    window.graph()->addNode();
    return MarkupText::problemInMessageBox([&] { window.openGraph(cities); }, QMessageBox::Cancel);
  });
  QTest::newRow("status bar") << Place([](const MarkupText &markup) {
    QFile::copy(cities, markupFile(markup));
    MainWindow window;
    window.openGraph(markupFile(markup));
    // Checked first, since a status bar without the name would have no red pixels either and would
    // pass.
    if (!window.statusBar()->currentMessage().contains(MarkupText::text()))
      return QStringLiteral("the status bar does not name the file");
    // QStatusBar paints its message itself instead of using a label, so the drawn pixels are
    // examined.
    const int red = MarkupText::imagePixels(*window.statusBar());
    return red == 0 ? QString()
                    : QStringLiteral("the status bar draws the image (%1 red pixels)").arg(red);
  });
  QTest::newRow("progress of opening a file") << Place([](const MarkupText &markup) {
    const std::unique_ptr<QProgressDialog> progress =
        GraphFileOpener::progressDialog(markupFile(markup), nullptr);
    return MarkupText::problemInLabels(*progress);
  });
  QTest::newRow("plug-in folders") << Place([](const MarkupText &markup) {
    PluginListPanel panel;
    panel.showPlugins({}, {}, {markup.filePath(MarkupText::text())});
    return MarkupText::problemInLabels(panel);
  });
  QTest::newRow("plug-in library that failed to load") << Place([](const MarkupText &markup) {
    const std::string library = markup.filePath(MarkupText::text() + ".so").toStdString();
    PluginListPanel panel;
    panel.showPlugins({}, {{library, library + ": invalid ELF header"}}, {});
    const QString problem = MarkupText::problemInLabels(panel);
    if (!problem.isEmpty())
      return problem;
    // The list shows the bare file name, while the full path and the error are expected in the
    // tool tip. The search goes through all levels of the tree.
    const QList<QTreeWidgetItem *> items = panel.findChild<QTreeWidget *>()->findItems(
        MarkupText::text() + ".so", Qt::MatchExactly | Qt::MatchRecursive);
    if (items.size() != 1)
      return QStringLiteral("the library is not listed by its name");
    const QString tip = MarkupText::readableToolTip(items.front()->toolTip(0));
    if (tip != QString::fromStdString(library + ": invalid ELF header"))
      return QStringLiteral("its tool tip reads \"%1\"").arg(tip);
    return QString();
  });
}

void TestTextFromFiles::isShownAsWritten() {
  QFETCH(Place, place);
  const QString problem = MarkupText::problemAt(place);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TestTextFromFiles)
#include "tst_textfromfiles.moc"
