/*
 * Drives an address picker through its real widgets and checks what it reports back: the clicked
 * row, the state of its remember box and the result of its modal run. The first two tests use the
 * dialog on its own, filling the list and then picking or clearing. The last embeds it in a
 * graphics scene and runs it twice, so the second run starts from the state the first one left.
 */
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>
#include <QtTest>

#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"

class TestAddressSelectionDialog : public QObject {
  Q_OBJECT

private slots:
  void listShowsResultsInOrderAndReturnsThePickedRow_data() {
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("picked");
    const QStringList three = {QStringLiteral("Paris, France"), QStringLiteral("Paris, TX, USA"),
                               QStringLiteral("Paris, ON, Canada")};
    QTest::newRow("first of three") << three << 0;
    QTest::newRow("last of three") << three << 2;
    // Two results with row 1 picked, so the expected index is also the last one; the texts must
    // come back from the list unchanged.
    QTest::newRow("non-ASCII text")
        << QStringList{QStringLiteral("Zürich, Schweiz"), QStringLiteral("Łódź, Polska")} << 1;
  }

  void listShowsResultsInOrderAndReturnsThePickedRow() {
    QFETCH(QStringList, results);
    QFETCH(int, picked);
    AddressSelectionDialog dialog;
    dialog.setBaseAddress(QStringLiteral("Paris"));
    for (const QString &result : results) {
      dialog.addResultToList(result);
    }
    QCOMPARE(dialog.addressLabel->text(), QStringLiteral("Paris"));
    QCOMPARE(dialog.resultsList->count(), results.size());
    for (int row = 0; row < results.size(); ++row) {
      QCOMPARE(dialog.resultsList->item(row)->text(), results.at(row));
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget *list = dialog.resultsList;
    // visualItemRect() answers in viewport coordinates, so the click below goes to the viewport
    // and not to the list itself.
    const QRect itemRect = list->visualItemRect(list->item(picked));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, itemRect.center());
    QCOMPARE(dialog.getPickedResultIdx(), picked);
  }

  void clearListEmptiesTheListAndForgetsRemember() {
    AddressSelectionDialog dialog;
    QCOMPARE(dialog.getPickedResultIdx(), -1);
    QVERIFY(!dialog.rememberAddressChoice());
    dialog.addResultToList(QStringLiteral("a"));
    dialog.addResultToList(QStringLiteral("b"));
    // Row 1 and the ticked box give clearList() something to undo; from the initial state the
    // checks after it would prove nothing.
    dialog.resultsList->setCurrentRow(1);
    dialog.rememberChoiceCB->setChecked(true);
    QVERIFY(dialog.rememberAddressChoice());
    dialog.clearList();
    QCOMPARE(dialog.resultsList->count(), 0);
    QCOMPARE(dialog.getPickedResultIdx(), -1);
    QVERIFY(!dialog.rememberAddressChoice());
  }

  // As the geocoding run uses it: shown through its dialog item in a scene, run modally, ended by
  // Ok (accepted, the pick and the remember choice kept) or by closing (rejected).
  void okAcceptsAndClosingRejectsInsideAScene() {
    QGraphicsScene scene(0, 0, 600, 600);
    QGraphicsView view(&scene);
    view.resize(640, 640);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *dialog = new AddressSelectionDialog();
    // The scene owns the proxy and the proxy owns the dialog, so neither is deleted here.
    QGraphicsProxyWidget *proxy = scene.addWidget(dialog, Qt::Dialog);
    proxy->hide();
    proxy->setZValue(3);
    dialog->addResultToList(QStringLiteral("one"));
    dialog->addResultToList(QStringLiteral("two"));

    proxy->show();
    // Must be queued before exec(), which blocks: the zero timer fires inside the dialog's own
    // event loop.
    QTimer::singleShot(0, dialog, [&]() {
      dialog->resultsList->setCurrentRow(1);
      QCheckBox *remember = dialog->rememberChoiceCB;
      // Clicks near the left edge, on the indicator; the default centre could miss a box stretched
      // wider than its text.
      QTest::mouseClick(remember, Qt::LeftButton, Qt::NoModifier,
                        QPoint(8, remember->height() / 2));
      QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    });
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    QCOMPARE(dialog->getPickedResultIdx(), 1);
    QVERIFY(dialog->rememberAddressChoice());

    // Accepting hid the dialog, so it is shown again before the second run.
    proxy->show();
    QTimer::singleShot(0, dialog, [&]() { dialog->close(); });
    QCOMPARE(dialog->exec(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(TestAddressSelectionDialog)
#include "tst_AddressSelectionDialog.moc"
