#include "support/MarkupText.h"

#include "dovrel/core/Graph.h"
#include "dovrel/gui/models/DovrelItemDelegate.h"
#include "dovrel/gui/models/GraphNodeElementModel.h"
#include "views/ZelvaneMapsView/interactors/ElementInformationsWidget.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidget.h"
#include "views/ZelvaneMapsView/scene/PolygonMapLoading.h"

#include <QtTest>

#include <functional>

namespace {

// Shows the markup text at one place of the view and returns what is wrong with how it is shown;
// empty when it reads as written.
using Place = MarkupText::Place;

} // namespace

Q_DECLARE_METATYPE(Place)

// Addresses, polygon names, property values and file names reach the view's labels and message
// boxes as plain text: markup in them must neither format the text nor load local images.
class TestTextFromFilesInView : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() { dov::setInteractiveMessages(false); }
  void isShownAsWritten_data();
  void isShownAsWritten();
};

void TestTextFromFilesInView::isShownAsWritten_data() {
  QTest::addColumn<Place>("place");
  QTest::newRow("address in the choice dialog") << Place([](const MarkupText &) {
    AddressSelectionDialog dialog;
    dialog.setBaseAddress(MarkupText::text());
    return MarkupText::problemInLabels(dialog);
  });
  QTest::newRow("comment of the progress overlay") << Place([](const MarkupText &) {
    ProgressWidget progress;
    progress.setComment(MarkupText::text());
    return MarkupText::problemInLabels(progress);
  });
  QTest::newRow("title of the information panel") << Place([](const MarkupText &) {
    ElementInformationsWidget panel;
    panel.label->setText(MarkupText::text());
    return MarkupText::problemInLabels(panel);
  });
  QTest::newRow("values of the information panel") << Place([](const MarkupText &) {
    dov::Graph graph;
    const dov::node n = graph.addNode();
    graph.getProperty<dov::StringProperty>("address")->setNodeValue(n, MarkupText::text().toStdString());
    ElementInformationsWidget panel;
    dov::DovrelItemDelegate delegate;
    panel.tableView->setItemDelegate(&delegate);
    panel.tableView->setModel(new dov::GraphNodeElementModel(&graph, n.id, &panel));
    panel.resize(300, 400);
    const int red = MarkupText::imagePixels(panel);
    return red == 0 ? QString() : QString("the table draws the image (%1 red pixels)").arg(red);
  });
  QTest::newRow("unreadable csv map file") << Place([](const MarkupText &markup) {
    return MarkupText::problemInMessageBox(
        [&markup] { dov::showUnreadableCsvFile(markup.filePath(MarkupText::text())); });
  });
  QTest::newRow("unreadable .poly map file") << Place([](const MarkupText &markup) {
    return MarkupText::problemInMessageBox(
        [&markup] { dov::showUnreadablePolyFile(markup.filePath(MarkupText::text())); });
  });
}

void TestTextFromFilesInView::isShownAsWritten() {
  QFETCH(Place, place);
  const QString problem = MarkupText::problemAt(place);
  QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TestTextFromFilesInView)
#include "tst_TextFromFilesInView.moc"
