/*
 * Tests the map view's options panel: the choice of polygon source (default shape, csv file or
 * .poly file), the file fields and the display check boxes. Settings leave and enter the panel as
 * a dov::DataSet through state() and setState(), and the tests compare these records in text form.
 * Two queries have side effects, so the order of calls matters: polyFileType() also updates the
 * "Map to polygon" button, and polyOptionsChanged() records the source it has just reported. Tests
 * that open a modal dialog install its answer before the click, because the click does not return
 * until the dialog closes.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/NextModalDialog.h"
#include "views/ZelvaneMapsView/panels/ZelvaneMapsViewConfigWidget.h"

using Panel = ZelvaneMapsViewConfigWidget;

// Lets a whole record be a column of a data-driven test.
Q_DECLARE_METATYPE(dov::DataSet)

namespace {

// A record as the panel writes it, in its key order.
dov::DataSet panelState(int polyFileType, const std::string &csvFileName,
                        const std::string &polyFileName, bool layout, bool size, bool shape,
                        bool greatCircles = false) {
  // Records are compared through toString(), so the keys are set in the order in which the panel
  // writes them, which freshPanel checks. Changing the order here alone would break those
  // comparisons.
  dov::DataSet data;
  data.set("polyFileType", polyFileType);
  data.set("csvFileName", csvFileName);
  data.set("polyFileName", polyFileName);
  data.set("useSharedLayout", layout);
  data.set("useSharedSize", size);
  data.set("useSharedShape", shape);
  data.set("greatCircleEdges", greatCircles);
  return data;
}

// Which of the three source radio buttons is checked, as a polygon source.
int checkedSource(const Panel &panel) {
  // The buttons are read directly rather than through polyFileType(), which would also change the
  // state of "Map to polygon".
  if (panel.useDefaultShape->isChecked())
    return Panel::Default;
  if (panel.useCsvFile->isChecked())
    return Panel::CsvFile;
  if (panel.usePolyFile->isChecked())
    return Panel::PolyFile;
  return Panel::None;
}

} // namespace

class TestZelvaneMapsViewConfigWidget : public QObject {
  Q_OBJECT

private slots:
  void freshPanel() {
    Panel panel;
    QCOMPARE(panel.objectName(), QStringLiteral("ZelvaneMapsViewConfigWidgetData"));
    QCOMPARE(panel.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(panel.size(), QSize(292, 576));
    QCOMPARE(checkedSource(panel), int(Panel::Default));
    // With the default source no file is needed, so both file fields, their browse buttons and
    // "Map to polygon" start disabled.
    for (QWidget *disabled : std::initializer_list<QWidget *>{
             panel.csvFile, panel.csvFilePushButton, panel.polyFile, panel.polyFilePushButton,
             panel.mapToPolygon})
      QVERIFY2(!disabled->isEnabled(), qPrintable(disabled->objectName()));
    QVERIFY(panel.useSharedLayoutProperty() && panel.useSharedSizeProperty() &&
            panel.useSharedShapeProperty());
    // The icon comes from the plug-in's resources, rendered at build time.
    QVERIFY(!QImage(QStringLiteral(":/help-contents.png")).isNull());
    QVERIFY(!panel.csvHelpButton->icon().isNull());
    QVERIFY(!panel.polyHelpButton->icon().isNull());
    QVERIFY(panel.csvHelpButton->text().isEmpty());

    const dov::DataSet state = panel.state();
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(state.keys(), (std::vector<std::string>{"polyFileType", "csvFileName",
                                                     "polyFileName", "useSharedLayout",
                                                     "useSharedSize", "useSharedShape",
                                                     "greatCircleEdges"}));
    // Type 0 is the default source. File names start empty, the three shared properties start on
    // and great circles start off.
    QCOMPARE(state.toString(), panelState(0, "", "", true, true, true).toString());
  }

  void togglingASourceEnablesItsFileFieldAndBrowser() {
    Panel panel;
    // Each click moves the enabled state to one pair of widgets and takes it from the other, so
    // both pairs are checked after switching between the files.
    QTest::mouseClick(panel.useCsvFile, Qt::LeftButton);
    QVERIFY(panel.csvFile->isEnabled() && panel.csvFilePushButton->isEnabled());
    QVERIFY(!panel.polyFile->isEnabled() && !panel.polyFilePushButton->isEnabled());
    QTest::mouseClick(panel.usePolyFile, Qt::LeftButton);
    QVERIFY(!panel.csvFile->isEnabled() && !panel.csvFilePushButton->isEnabled());
    QVERIFY(panel.polyFile->isEnabled() && panel.polyFilePushButton->isEnabled());
    QTest::mouseClick(panel.useDefaultShape, Qt::LeftButton);
    QVERIFY(!panel.polyFile->isEnabled() && !panel.polyFilePushButton->isEnabled());
  }

  // "Map to polygon" follows the source only when the view asks for it.
  void polyTypeSwitchEnablesMapToPolygon() {
    Panel panel;
    QTest::mouseClick(panel.usePolyFile, Qt::LeftButton);
    // The click has changed the source, but the button has not followed yet. The polyFileType()
    // call in the next check is what enables it, so that line cannot be moved or dropped as a mere
    // comparison.
    QVERIFY(!panel.mapToPolygon->isEnabled());
    QCOMPARE(panel.polyFileType(), Panel::PolyFile);
    QVERIFY(panel.mapToPolygon->isEnabled());
    QTest::mouseClick(panel.useCsvFile, Qt::LeftButton);
    // Still enabled from the .poly source, until polyFileType() is called again.
    QVERIFY(panel.mapToPolygon->isEnabled());
    QCOMPARE(panel.polyFileType(), Panel::CsvFile);
    QVERIFY(!panel.mapToPolygon->isEnabled());
    // Setting the source from code updates the radio buttons and "Map to polygon" together, with
    // no query needed.
    panel.setPolyFileType(Panel::PolyFile);
    QCOMPARE(checkedSource(panel), int(Panel::PolyFile));
    QVERIFY(panel.mapToPolygon->isEnabled());
    panel.setPolyFileType(Panel::Default);
    QCOMPARE(checkedSource(panel), int(Panel::Default));
    QVERIFY(!panel.mapToPolygon->isEnabled());
  }

  void mapToPolygonButtonEmitsTheSignal() {
    Panel panel;
    QSignalSpy spy(&panel, &Panel::mapToPolygonSignal);
    // The button is still disabled, so the click must not emit anything. This also shows that the
    // one signal counted later comes from the second click.
    QTest::mouseClick(panel.mapToPolygon, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    panel.setPolyFileType(Panel::PolyFile);
    QTest::mouseClick(panel.mapToPolygon, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
  }

  void stateRoundTrip_data() {
    QTest::addColumn<dov::DataSet>("state");
    // Type 1 is the csv source and type 2 the .poly source. The rows vary the flags so that two
    // swapped ones would show up.
    QTest::newRow("csv source, private layout")
        << panelState(1, "maps/world.csv", "", false, true, true);
    QTest::newRow("poly source, private size and shape")
        << panelState(2, "old.csv", "regions/france.poly", true, false, false);
    // The names must survive both the line edits and the text form of the record unchanged.
    QTest::newRow("non-ASCII file names")
        << panelState(2, "cartes/Genève.csv", "地図/東京 都.poly", true, true, false);
    // File names are part of the record even when the selected source does not use them.
    QTest::newRow("default source keeps the file names")
        << panelState(0, "a.csv", "b.poly", false, false, false);
    QTest::newRow("great circles") << panelState(0, "", "", true, true, true, true);
  }

  // The view saves the record in its text form and gives it back on the next start.
  void stateRoundTrip() {
    QFETCH(dov::DataSet, state);
    Panel panel;
    panel.setState(state);
    // The panel must give back exactly what it was given, before the text form comes into play.
    QCOMPARE(panel.state().toString(), state.toString());
    dov::DataSet reread;
    // fromString reports whether the text could be parsed. Checking it keeps a parse failure from
    // looking like a fault in the restored panel.
    QVERIFY(dov::DataSet::fromString(panel.state().toString(), reread));
    // A second panel starts from the defaults, so a setting that matches can only have come from
    // the record.
    Panel restored;
    restored.setState(reread);
    QCOMPARE(restored.state().toString(), state.toString());
    QCOMPARE(restored.getCsvFile().toStdString(), panel.getCsvFile().toStdString());
    QCOMPARE(restored.polyFile->text(), panel.getPolyFile());
  }

  void setStateWithMissingKeysKeepsThoseWidgets() {
    Panel panel;
    const dov::DataSet changed = panelState(1, "x.csv", "y.poly", false, false, true);
    panel.setState(changed);
    // An empty record must change nothing here. Great circles are already off in this test, which
    // matters because that option is the exception: it is cleared when its key is missing.
    panel.setState(dov::DataSet());
    QCOMPARE(panel.state().toString(), changed.toString());

    dov::DataSet partial;
    // The string type is spelled out so that the entry has the type the panel expects; with
    // another type it would count as missing.
    partial.set("polyFileName", std::string("z.poly"));
    partial.set("useSharedShape", false);
    panel.setState(partial);
    // Only the .poly name and the shape flag have changed. The source, the csv name and the other
    // flags are those of the first record.
    QCOMPARE(panel.state().toString(),
             panelState(1, "x.csv", "z.poly", false, false, false).toString());

    // A key holding another type than the panel writes counts as missing.
    dov::DataSet mistyped;
    // Each value could be converted to something plausible: "2" to the .poly source, 3 to a name
    // and 1 to true. None of them may be, so the panel stays as it was.
    mistyped.set("polyFileType", std::string("2"));
    mistyped.set("csvFileName", 3);
    mistyped.set("useSharedLayout", 1);
    panel.setState(mistyped);
    QCOMPARE(panel.state().toString(),
             panelState(1, "x.csv", "z.poly", false, false, false).toString());
  }

  void greatCirclesAreOffInARecordWithoutTheirKey() {
    Panel panel;
    QVERIFY(!panel.greatCircleEdges());
    QVERIFY(!panel.greatCircleCheckBox->isChecked());
    // Switched on first, so that the later check can tell a cleared option from one that was never
    // set.
    panel.setState(panelState(0, "", "", true, true, true, true));
    QVERIFY(panel.greatCircleEdges());
    // A record written before the option existed: the six other keys only.
    dov::DataSet older = panelState(1, "x.csv", "", false, true, true);
    older.remove("greatCircleEdges");
    panel.setState(older);
    // Unlike the other settings, a missing key here means off rather than unchanged. Otherwise a
    // panel that had the option on would keep it after loading such a record.
    QVERIFY(!panel.greatCircleEdges());
    QCOMPARE(panel.state().toString(), panelState(1, "x.csv", "", false, true, true).toString());
  }

  void setStatePolyFileType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("mapToPolygonEnabled");
    // The panel starts from the .poly source with "Map to polygon" enabled.
    QTest::newRow("default") << 0 << int(Panel::Default) << false;
    QTest::newRow("csv") << 1 << int(Panel::CsvFile) << false;
    QTest::newRow("poly") << 2 << int(Panel::PolyFile) << true;
    // A number that matches no source leaves the radio buttons alone, so the .poly one stays
    // checked, but "Map to polygon" is switched off. The rows cover values just below, just above
    // and far outside the range 0 to 2.
    QTest::newRow("none") << -1 << int(Panel::PolyFile) << false;
    QTest::newRow("above the range") << 3 << int(Panel::PolyFile) << false;
    QTest::newRow("far out") << -1000 << int(Panel::PolyFile) << false;
  }

  void setStatePolyFileType() {
    QFETCH(int, type);
    QFETCH(int, source);
    QFETCH(bool, mapToPolygonEnabled);
    Panel panel;
    // Starting from the .poly source makes both effects visible: an unchanged radio button and a
    // button that goes from enabled to disabled.
    panel.setPolyFileType(Panel::PolyFile);
    dov::DataSet data;
    // The only key in the record, so the outcome depends on the type alone.
    data.set("polyFileType", type);
    panel.setState(data);
    QCOMPARE(checkedSource(panel), source);
    QCOMPARE(panel.mapToPolygon->isEnabled(), mapToPolygonEnabled);
  }

  // One scripted session: what the view would reload after each of the user's steps.
  void polyOptionsChangedRecordsWhatWasTakenIntoAccount() {
    Panel panel;
    // The first call must report a change, which makes the view load its polygons once at the
    // start. The second call shows that the first one stored the current source.
    QVERIFY(panel.polyOptionsChanged()); // nothing recorded yet
    QVERIFY(!panel.polyOptionsChanged());

    // With the default source, neither file field counts.
    panel.csvFile->setText(QStringLiteral("a.csv"));
    panel.polyFile->setText(QStringLiteral("a.poly"));
    QVERIFY(!panel.polyOptionsChanged());

    // The checks mostly come in pairs from here on: the first call reports the change and records
    // it, the second confirms that it is not reported again.
    QTest::mouseClick(panel.useCsvFile, Qt::LeftButton);
    QVERIFY(panel.polyOptionsChanged());
    QVERIFY(!panel.polyOptionsChanged());
    // The csv source is active, so editing the .poly name is not a change. Editing the csv name
    // just below is.
    panel.polyFile->setText(QStringLiteral("b.poly"));
    QVERIFY(!panel.polyOptionsChanged());
    panel.csvFile->setText(QStringLiteral("b.csv"));
    QVERIFY(panel.polyOptionsChanged());
    QVERIFY(!panel.polyOptionsChanged());

    // Switching the source counts as a change by itself. From here the roles of the two fields are
    // reversed.
    QTest::mouseClick(panel.usePolyFile, Qt::LeftButton);
    QVERIFY(panel.polyOptionsChanged());
    QVERIFY(!panel.polyOptionsChanged());
    panel.polyFile->setText(QStringLiteral("c.poly"));
    QVERIFY(panel.polyOptionsChanged());
    QVERIFY(!panel.polyOptionsChanged());
    panel.csvFile->setText(QStringLiteral("c.csv"));
    QVERIFY(!panel.polyOptionsChanged());

    // Names that differ only outside ASCII are different files.
    panel.polyFile->setText(QStringLiteral("東京.poly"));
    QVERIFY(panel.polyOptionsChanged());
    panel.polyFile->setText(QStringLiteral("大阪.poly"));
    // This follows a call that recorded the other name. A comparison that lost the non-ASCII
    // characters would see the same text twice and report no change.
    QVERIFY(panel.polyOptionsChanged());
    QVERIFY(!panel.polyOptionsChanged());

    // Back to the default source: a change, with no file recorded, so that coming back to the
    // same .poly file is a change again.
    QTest::mouseClick(panel.useDefaultShape, Qt::LeftButton);
    QVERIFY(panel.polyOptionsChanged());
    QVERIFY(!panel.polyOptionsChanged());
    // The field still holds the name recorded before the switch to the default source. Had that
    // name and source been kept in the record, this would not count as a change.
    QTest::mouseClick(panel.usePolyFile, Qt::LeftButton);
    QVERIFY(panel.polyOptionsChanged());
  }

  // Restoring settings does not touch the record: the view reloads exactly when the restored
  // source differs from what it loaded last.
  void setStateLeavesTheRecordAlone() {
    Panel panel;
    panel.setState(panelState(2, "", "europe.poly", true, true, true));
    // Nothing has been recorded on this panel yet. If setState had stored the source itself, this
    // call would return false.
    QVERIFY(panel.polyOptionsChanged());
    panel.setState(panelState(2, "", "europe.poly", false, false, false));
    // The source and its file are the same and only the shared flags differ, which do not call for
    // a reload.
    QVERIFY(!panel.polyOptionsChanged());
    panel.setState(panelState(2, "", "asia.poly", true, true, true));
    QVERIFY(panel.polyOptionsChanged());
    // The .poly name stays as it was and the csv name is empty, so the change of source type is
    // the only difference.
    panel.setState(panelState(1, "", "asia.poly", true, true, true));
    QVERIFY(panel.polyOptionsChanged());
  }

  void helpMessages_data() {
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("textHolds");
    // These fragments are looked up literally in the message, so a change of wording in the panel
    // has to be repeated here.
    QTest::newRow("csv") << true << QStringLiteral("Map csv file format")
                         << QStringList{QStringLiteral("three fields separated by tabs"),
                                        QStringLiteral("polygon id"),
                                        QStringLiteral("latitude"), QStringLiteral("longitude"),
                                        QStringLiteral("radians")};
    QTest::newRow("poly") << false << QStringLiteral("Map poly files")
                          << QStringList{QStringLiteral(
                                 ".poly files format are an open street map format.\n"
                                 "You can donwload .poly file on :\nhttps://")};
  }

  void helpMessages() {
    QFETCH(bool, csv);
    QFETCH(QString, title);
    QFETCH(QStringList, textHolds);
    Panel panel;
    panel.show();
    QString shownTitle;
    QString shownText;
    // The callback leaves its findings in these locals and they are checked after the click, since
    // a QVERIFY inside the lambda would return only from the lambda. If the callback never runs,
    // the title stays empty and the test fails.
    bool parentless = false;
    bool saved = false;
    const QString outputDir = QStringLiteral(DOV_BINARY_DIR "/tests/output/panels");
    QVERIFY(QDir().mkpath(outputDir));
    // Has to be set up before the click: the message box runs its own event loop, and the click
    // returns only once the box is closed.
    answerNextModalDialog<QMessageBox>(2000, [&](QMessageBox *box) {
      shownTitle = box->windowTitle();
      shownText = box->text();
      parentless = box->parentWidget() == nullptr;
      // Grabbed while the box is still open, so the picture shows it as the user sees it.
      saved = box->grab().save(outputDir + QStringLiteral("/help-") +
                               QLatin1String(csv ? "csv" : "poly") + QStringLiteral(".png"));
      // Closes the box; without this the click below would not return.
      box->accept();
    });
    QTest::mouseClick(csv ? panel.csvHelpButton : panel.polyHelpButton, Qt::LeftButton);
    QCOMPARE(shownTitle, title);
    QVERIFY(parentless);
    QVERIFY(saved);
    for (const QString &part : textHolds)
      QVERIFY2(shownText.contains(part), qPrintable(shownText));
    // The .poly message has to begin with the expected text, not just contain it. Its fragment
    // ends at the scheme of the link, so the address itself is not checked.
    if (!csv)
      QVERIFY(shownText.startsWith(textHolds.front()));
  }

  void fileBrowsers_data() {
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("fileName");
    // The csv filter accepts any extension, so a .txt file can be picked. Both file names contain
    // non-ASCII characters, to check that they pass unchanged from the dialog to the record.
    QTest::newRow("csv") << true << QStringLiteral("Open csv file")
                         << QStringLiteral("cvs file (*.*)") << QStringLiteral("Genève map.txt");
    QTest::newRow("poly") << false << QStringLiteral("Open .poly file")
                          << QStringLiteral("Poly file (*.poly)") << QStringLiteral("東京.poly");
  }

  void fileBrowsers() {
    QFETCH(bool, csv);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(QString, fileName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);
    // The file has to exist, because a dialog for opening files does not accept the name of a
    // missing one. Its content does not matter here.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    Panel panel;
    // Each browse button is enabled only with its own source; without this the click would do
    // nothing and no dialog would appear.
    panel.setPolyFileType(csv ? Panel::CsvFile : Panel::PolyFile);
    QPushButton *browse = csv ? panel.csvFilePushButton : panel.polyFilePushButton;
    QLineEdit *field = csv ? panel.csvFile : panel.polyFile;
    panel.show();

    QString shownCaption;
    QStringList shownFilters;
    QString startDirectory;
    // Installed before the click for the same reason as with the help messages: the dialog blocks
    // until it is closed from inside this callback.
    answerNextModalDialog<QFileDialog>(2000, [&](QFileDialog *dialog) {
      shownCaption = dialog->windowTitle();
      shownFilters = dialog->nameFilters();
      startDirectory = dialog->directory().absolutePath();
      // Typed as a user would: selectFile leaves the focused name field alone.
      if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(path);
      // The dialog's own accept, as its Open button runs it (it is not public API).
      QMetaObject::invokeMethod(dialog, "accept");
      // If the dialog refused the file it is still open. Rejecting it lets the click return, and
      // the test then fails on the field's text instead of hanging.
      if (dialog->isVisible())
        dialog->reject();
    });
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownFilters, QStringList{filter});
    // With an empty field the dialog starts in the current directory of the process.
    QCOMPARE(startDirectory, QDir::currentPath());
    QCOMPARE(field->text(), path);
    std::string saved;
    // The chosen file must reach the saved record as well as the line edit. get returns false if
    // the key is missing or holds another type, and QVERIFY catches that.
    QVERIFY(panel.state().get(csv ? "csvFileName" : "polyFileName", saved));
    QCOMPARE(QString::fromStdString(saved), path);

    // Cancelling keeps the file chosen before.
    bool cancelled = false;
    answerNextModalDialog<QFileDialog>(2000, [&](QFileDialog *dialog) {
      // Shows that the dialog did open the second time. Without the flag, an unchanged field could
      // just mean that the click had no effect.
      cancelled = true;
      dialog->reject();
    });
    QTest::mouseClick(browse, Qt::LeftButton);
    QVERIFY(cancelled);
    QCOMPARE(field->text(), path);
  }
};

QTEST_MAIN(TestZelvaneMapsViewConfigWidget)
#include "tst_ZelvaneMapsViewConfigWidget.moc"
