/*
 * Exercises getLatLngForAddress(), which returns only when a lookup has ended but keeps processing
 * events until then. Whatever the user or the service does meanwhile therefore has to be set up
 * before the call, with Qt timers or with setTimeout in the page. Most tests share one harness,
 * one dialog and one overlay, wired together once; before each row the fake is reset and the page
 * functions that a test may have replaced are put back. The tests then compare three things: the
 * returned status, the location passed by reference, and the state in which dialog and overlay are
 * left.
 */
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "support/HangGuard.h"

#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"
#include "views/ZelvaneMapsView/webmap/WebMapHarness.h"

using LatLng = std::pair<double, double>;
// The alias is needed here: the comma in std::pair<double, double> would split the macro's
// argument in two.
Q_DECLARE_METATYPE(LatLng)

// The geocoding exchange of the widget against the fake API's scripted geocoder: statuses,
// results, the choice among several matches, result counts the list does not bear out, a missing
// answer, a lookup given up (Cancel, the widget deleted meanwhile), and addresses of any text.
class TestZelvaneMapsGeocoding : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<WebMapHarness> web;
  // Members are destroyed in reverse order, so the scene goes before the harness: its proxy item
  // deletes the dialog while the map widget, the dialog's parent, still exists.
  QGraphicsScene scene;
  AddressSelectionDialog *dialog = nullptr;
  QGraphicsProxyWidget *dialogItem = nullptr;
  ProgressWidgetGraphicsProxy *overlay = nullptr;

  // No scripted result has this location. Lookups start with it in latLng, so finding it
  // afterwards means that nothing was written.
  static const LatLng untouched;

  // Both arguments are script source, not values: a status text needs its own quotes, as in
  // "'OK'", while undefined without quotes is no value at all. Each result is an array of address,
  // latitude and longitude.
  void script(const QString &status, const QString &results) {
    web->js(
        QStringLiteral("fake.geocodeStatus = %1; fake.geocodeResults = %2;").arg(status, results));
  }

  // Presses a button of the dialog once it runs, after picking `row` (none when negative), and
  // records the rows it listed; the user leaves with the returned timer.
  std::unique_ptr<QTimer> answerTheDialogWith(QPushButton *button, int row, QStringList *listed) {
    // The caller has to keep the returned timer until the lookup is over. Destroying it ends the
    // polling, and the dialog would wait for an answer that nobody gives. The list behind `listed`
    // has to live as long.
    auto user = std::make_unique<QTimer>();
    QTimer *poll = user.get();
    connect(poll, &QTimer::timeout, dialog, [this, poll, button, row, listed] {
      // The lookup shows the dialog at a time of its own choosing, so the timer keeps trying until
      // it is up.
      if (!dialog->isVisible()) {
        return;
      }
      // Stopped before anything else, so that another timeout cannot add the rows a second time.
      poll->stop();
      for (int r = 0; r < dialog->resultsList->count(); ++r) {
        *listed << dialog->resultsList->item(r)->text();
      }
      if (row >= 0) {
        dialog->resultsList->setCurrentRow(row);
      }
      QTest::mouseClick(button, Qt::LeftButton);
    });
    poll->start(10);
    return user;
  }

private slots:
  void initTestCase() {
    web.reset(new WebMapHarness());
    // The init runs only after the loading delay, and lookups made earlier would end with an empty
    // status.
    QTRY_VERIFY_WITH_TIMEOUT(web->maps->pageInit(), 10000);
    // As the graphics view sets them up: the dialog and the overlay as items of its scene.
    dialog = new AddressSelectionDialog(web->maps.get());
    dialogItem = scene.addWidget(dialog, Qt::Dialog);
    dialogItem->hide();
    // Above the overlay, which gets 2, so the dialog is not covered when both are shown.
    dialogItem->setZValue(3);
    overlay = new ProgressWidgetGraphicsProxy();
    scene.addItem(overlay);
    overlay->hide();
    overlay->setZValue(2);
    web->maps->setProgressWidget(overlay);
    web->maps->setAdresseSelectionDialog(dialog, dialogItem);
    // Keeps the page's own functions under other names, as globals of the page, because one test
    // overwrites them with versions that give false counts and addresses.
    web->js(QStringLiteral("pageResultCount = getGeocodingNumberOfResults;"
                           "pageResultAddress = getGeocodingResultAddress;"));
  }

  void init() {
    web->resetFake();
    // These functions belong to the page and not to the fake, so they are restored separately from
    // resetFake().
    web->js(QStringLiteral("getGeocodingNumberOfResults = pageResultCount;"
                           "getGeocodingResultAddress = pageResultAddress;"));
    overlay->hide();
  }

  void statusAndLocation_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("results");
    QTest::addColumn<bool>("skipMultipleResults");
    QTest::addColumn<QString>("expectedStatus");
    QTest::addColumn<LatLng>("expectedLatLng");
    const QString one = QStringLiteral("[['Bordeaux, France', 44.8378, -0.5792]]");
    const QString three = QStringLiteral("[['Paris, France', 48.8566, 2.3522],"
                                         "['Paris, TX, USA', 33.6609, -95.5555],"
                                         "['Paris, ON, Canada', 43.2, -80.3833]]");
    QTest::newRow("one match") << "'OK'" << one << true << "OK" << LatLng(44.8378, -0.5792);
    // With skipping on, several matches are reported by status alone: no dialog is needed and no
    // match is chosen.
    QTest::newRow("several matches, skipped")
        << "'OK'" << three << true << "MULTIPLE_RESULTS" << untouched;
    QTest::newRow("no match") << "'ZERO_RESULTS'"
                              << "[]" << true << "ZERO_RESULTS" << untouched;
    for (const char *refusal :
         {"OVER_QUERY_LIMIT", "REQUEST_DENIED", "INVALID_REQUEST", "UNKNOWN_ERROR", "ERROR"}) {
      // Results that come with a refusal are not used.
      QTest::newRow(refusal) << QStringLiteral("'%1'").arg(QLatin1String(refusal)) << one << true
                             << QString::fromLatin1(refusal) << untouched;
    }
    // A status outside the known set is not passed through; the caller gets an empty one, the same
    // as for a missing value.
    QTest::newRow("status the page does not know") << "'SOMETHING_NEW'"
                                                   << "[]" << true << "" << untouched;
    QTest::newRow("status of no value") << "undefined"
                                        << "[]" << true << "" << untouched;
  }

  void statusAndLocation() {
    QFETCH(QString, status);
    QFETCH(QString, results);
    QFETCH(bool, skipMultipleResults);
    QFETCH(QString, expectedStatus);
    QFETCH(LatLng, expectedLatLng);
    script(status, results);
    LatLng latLng = untouched;
    const std::string answer =
        web->maps->getLatLngForAddress(QStringLiteral("Somewhere"), latLng, skipMultipleResults);
    QCOMPARE(QString::fromStdString(answer), expectedStatus);
    QCOMPARE(latLng, expectedLatLng);
    // One request, whose only key is the address.
    QCOMPARE(web->takeLog(), QStringList{"Geocoder.geocode(address)"});
    // The exchange counts as done after a refusal or an unknown status as well, not only after a
    // usable answer.
    QCOMPARE(web->js("geocodingDone()").toBool(), true);
  }

  void statusIsEmptyBeforeAnyAnswer() {
    // Needs a page that has made no request yet, which the shared one cannot promise once other
    // tests have run.
    WebMapHarness fresh;
    QTRY_VERIFY_WITH_TIMEOUT(fresh.maps->pageInit(), 10000);
    const QVariant status = fresh.js(QStringLiteral("getGeocodingStatus()"));
    QCOMPARE(status.toString(), QString());
    QCOMPARE(fresh.js(QStringLiteral("geocodingDone()")).toBool(), false);
  }

  void severalMatchesAreOfferedInTheDialog_data() {
    QTest::addColumn<bool>("overlayShown");
    QTest::addColumn<QString>("userAction");
    QTest::addColumn<LatLng>("expectedLatLng");
    QTest::newRow("pick the third") << true << "pick 2" << LatLng(43.2, -80.3833);
    QTest::newRow("pick the second, overlay hidden")
        << false << "pick 1" << LatLng(33.6609, -95.5555);
    QTest::newRow("Ok without a pick takes the first") << true << "ok" << LatLng(48.8566, 2.3522);
    // Closing goes through reject() and still yields the first match with "OK". Only the dialog's
    // Cancel button gives the lookup up, as givingUpALookup checks.
    QTest::newRow("closing takes the first") << true << "close" << LatLng(48.8566, 2.3522);
  }

  void severalMatchesAreOfferedInTheDialog() {
    QFETCH(bool, overlayShown);
    QFETCH(QString, userAction);
    QFETCH(LatLng, expectedLatLng);
    script(QStringLiteral("'OK'"), QStringLiteral("[['Paris, France', 48.8566, 2.3522],"
                                                  "['Paris, TX, USA', 33.6609, -95.5555],"
                                                  "['Paris, ON, Canada', 43.2, -80.3833]]"));
    overlay->setVisible(overlayShown);
    // Left over from an earlier question: cleared before the dialog is filled.
    dialog->addResultToList(QStringLiteral("stale"));
    dialog->rememberChoiceCB->setChecked(true);

    QStringList listed;
    bool overlayHiddenMeanwhile = false, dialogItemShown = false, rememberCleared = false;
    QString baseAddress;
    // The user acts once the dialog runs (events are also processed while the answer is awaited).
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, dialog, [&]() {
      if (!dialog->isVisible()) {
        return;
      }
      // From here on the state is only recorded, and compared after the lookup has returned. A
      // failing check inside this function would leave just the function, with the dialog still
      // open and the lookup waiting.
      user.stop();
      for (int row = 0; row < dialog->resultsList->count(); ++row) {
        listed << dialog->resultsList->item(row)->text();
      }
      baseAddress = dialog->addressLabel->text();
      overlayHiddenMeanwhile = !overlay->isVisible();
      dialogItemShown = dialogItem->isVisible();
      rememberCleared = !dialog->rememberAddressChoice();
      if (userAction.startsWith(QLatin1String("pick"))) {
        // "pick 2" is cut at the blank, and 2 is the row counted from 0, so the third match.
        dialog->resultsList->setCurrentRow(userAction.section(QLatin1Char(' '), 1).toInt());
      }
      if (userAction == QLatin1String("close")) {
        dialog->reject();
      } else {
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
      }
    });
    user.start();
    LatLng latLng = untouched;
    const std::string status =
        web->maps->getLatLngForAddress(QStringLiteral("Paris"), latLng, false);
    QCOMPARE(QString::fromStdString(status), QStringLiteral("OK"));
    QCOMPARE(latLng, expectedLatLng);
    QCOMPARE(listed, QStringList({"Paris, France", "Paris, TX, USA", "Paris, ON, Canada"}));
    QCOMPARE(baseAddress, QStringLiteral("Paris"));
    QVERIFY(overlayHiddenMeanwhile);
    QVERIFY(dialogItemShown);
    QVERIFY(rememberCleared);
    QVERIFY(!dialogItem->isVisible());
    // The overlay is hidden for the time of the question and afterwards put back as it was, so one
    // hidden before must not appear.
    QCOMPARE(overlay->isVisible(), overlayShown);
  }

  // The count the page gives is only a claim: the dialog lists the rows that are really there, at
  // most kMaximumListedResults of them, and a count that is no sensible number means no rows.
  void resultCountsTheListDoesNotBearOut_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("everyRowAnswers");
    QTest::addColumn<bool>("skipMultipleResults");
    QTest::addColumn<QString>("expectedStatus");
    QTest::addColumn<int>("expectedRows");
    QTest::addColumn<LatLng>("expectedLatLng");
    const LatLng first(48.8566, 2.3522), last(43.2, -80.3833);
    // A negative count lists nothing, yet the status "OK" stands and the location of the first
    // result is used. Skipping makes no difference, because the count does not claim several
    // matches.
    QTest::newRow("negative") << "-1" << false << false << "OK" << 0 << first;
    QTest::newRow("negative, skipping") << "-1" << false << true << "OK" << 0 << first;
    QTest::newRow("not a number") << "'many'" << false << false << "OK" << 0 << first;
    // Listing ends at the first row without an address, so 3 rows remain of the claimed 1e12, and
    // the test picks the last of them.
    QTest::newRow("absurd") << "1e12" << false << false << "OK" << 3 << last;
    QTest::newRow("beyond any integer") << "1e300" << false << false << "OK" << 3 << last;
    QTest::newRow("larger than the list") << "5" << false << false << "OK" << 3 << last;
    // Here the claim alone decides: more than one match with skipping on ends the lookup before
    // any row is read.
    QTest::newRow("absurd, skipping")
        << "1e12" << false << true << "MULTIPLE_RESULTS" << 0 << untouched;
    // Rows past the list answer too: the list is cut, and the last row has no location.
    QTest::newRow("every row answers")
        << "1e12" << true << false << "OK" << int(dov::ZelvaneMaps::kMaximumListedResults)
        << untouched;
  }

  void resultCountsTheListDoesNotBearOut() {
    QFETCH(QString, count);
    QFETCH(bool, everyRowAnswers);
    QFETCH(bool, skipMultipleResults);
    QFETCH(QString, expectedStatus);
    QFETCH(int, expectedRows);
    QFETCH(LatLng, expectedLatLng);
    script(QStringLiteral("'OK'"), QStringLiteral("[['Paris, France', 48.8566, 2.3522],"
                                                  "['Paris, TX, USA', 33.6609, -95.5555],"
                                                  "['Paris, ON, Canada', 43.2, -80.3833]]"));
    web->js(QStringLiteral("getGeocodingNumberOfResults = function() { return %1; };").arg(count));
    if (everyRowAnswers) {
      // Answers for any index, so the list has no natural end and only the limit on listed rows
      // stops it.
      web->js(QStringLiteral("getGeocodingResultAddress = function(i) { return 'row ' + i; };"));
    }
    QStringList listed;
    // Picks the last row expected. With 0 rows expected this is -1, which the helper takes as no
    // pick.
    const auto user = answerTheDialogWith(dialog->okButton, expectedRows - 1, &listed);
    // Set up ahead of the lookup, since a loop that believed a count of 1e12 would not come back
    // to the checks below.
    const HangGuard guard("a lookup with a result count the list does not bear out",
                          std::chrono::seconds(20));
    LatLng latLng = untouched;
    const std::string status =
        web->maps->getLatLngForAddress(QStringLiteral("Paris"), latLng, skipMultipleResults);
    QCOMPARE(QString::fromStdString(status), expectedStatus);
    QCOMPARE(listed.size(), expectedRows);
    QCOMPARE(latLng, expectedLatLng);
    QVERIFY(!dialog->isVisible());
  }

  // A lookup given up ends at once with "CANCELLED" and leaves latLng alone: Cancel on the overlay
  // or in the dialog, cancelGeocodingLookup() while the answer is awaited or the dialog is open.
  void givingUpALookup_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("overlay Cancel while the service is silent") << "overlay";
    QTest::newRow("cancelGeocodingLookup while the service is silent") << "call, silent";
    QTest::newRow("dialog Cancel") << "dialog";
    QTest::newRow("cancelGeocodingLookup while the dialog is open") << "call, dialog";
  }

  void givingUpALookup() {
    QFETCH(QString, how);
    // True when the service never answers, so the lookup is given up before there is a result. It
    // also serves as skipMultipleResults below: the other two cases must pass false, or the dialog
    // would not open.
    const bool silent = how == QLatin1String("overlay") || how == QLatin1String("call, silent");
    // Far longer than the 2 s allowed below, so a lookup that merely ran into its timeout cannot
    // pass for one that was cancelled.
    web->maps->setGeocodingTimeout(10000);
    script(QStringLiteral("'OK'"), QStringLiteral("[['Paris, France', 48.8566, 2.3522],"
                                                  "['Paris, TX, USA', 33.6609, -95.5555]]"));
    if (silent) {
      web->js(QStringLiteral("fake.answerAtOnce = false;"));
    }
    overlay->show();
    QStringList listed;
    std::unique_ptr<QTimer> user;
    if (how == QLatin1String("overlay")) {
      auto *cancel = overlay->widget()->findChild<QPushButton *>(QStringLiteral("cancelButton"));
      // The timer fires in the events processed inside the lookup, at a moment when the request is
      // out and unanswered.
      QTimer::singleShot(200, cancel, [cancel] { cancel->click(); });
    } else if (how == QLatin1String("dialog")) {
      auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"));
      QVERIFY(cancel);
      // The second row is selected before Cancel is pressed, to show that a selection is dropped
      // and its location not written.
      user = answerTheDialogWith(cancel, 1, &listed);
    } else if (silent) {
      QTimer::singleShot(200, web->maps.get(), [this] { web->maps->cancelGeocodingLookup(); });
    } else {
      QTimer::singleShot(200, web->maps.get(), [this] {
        QVERIFY(dialog->isVisible());
        web->maps->cancelGeocodingLookup();
      });
    }
    QElapsedTimer clock;
    clock.start();
    LatLng latLng = untouched;
    QCOMPARE(web->maps->getLatLngForAddress(QStringLiteral("Paris"), latLng, silent),
             std::string("CANCELLED"));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(latLng, untouched);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialogItem->isVisible());
  }

  // The view is closed while its lookup waits (for the service, or in the dialog): the lookup
  // returns without touching the deleted widget.
  void widgetDeletedDuringTheLookup_data() {
    QTest::addColumn<bool>("inTheDialog");
    QTest::newRow("while the service is silent") << false;
    QTest::newRow("while the dialog is open") << true;
  }

  void widgetDeletedDuringTheLookup() {
    QFETCH(bool, inTheDialog);
    // A harness of its own, because its widget does not survive the test.
    WebMapHarness doomed;
    QTRY_VERIFY_WITH_TIMEOUT(doomed.maps->pageInit(), 10000);
    QGraphicsScene itsScene;
    auto *itsDialog = new AddressSelectionDialog(doomed.maps.get());
    QGraphicsProxyWidget *itsDialogItem = itsScene.addWidget(itsDialog, Qt::Dialog);
    itsDialogItem->hide();
    doomed.maps->setAdresseSelectionDialog(itsDialog, itsDialogItem);
    doomed.js(QStringLiteral("fake.geocodeStatus = 'OK'; fake.geocodeResults = "
                             "[['Paris, France', 48.8566, 2.3522], ['Paris, TX', 33.66, -95.55]];"));
    if (!inTheDialog) {
      doomed.js(QStringLiteral("fake.answerAtOnce = false;"));
    }
    // Becomes null by itself when the dialog is deleted, so it can be asked at the end, when the
    // plain pointer may no longer be used.
    const QPointer<QDialog> dialogGuard(itsDialog);
    // The harness gives up ownership, because the timer below deletes the widget. Otherwise it
    // would be deleted a second time when the harness goes.
    dov::ZelvaneMaps *maps = doomed.maps.release();
    auto *closing = new QTimer();
    connect(closing, &QTimer::timeout, [closing, maps, itsDialog, inTheDialog] {
      // In the dialog case the widget must not go before the dialog is open, so the timer tries
      // again every 100 ms.
      if (inTheDialog && !itsDialog->isVisible()) {
        return;
      }
      closing->stop();
      // The timer is still delivering its own timeout here, so it cannot be deleted at once and is
      // left to the event loop.
      closing->deleteLater();
      delete maps;
    });
    closing->start(100);
    const HangGuard guard("a lookup whose widget is deleted", std::chrono::seconds(20));
    LatLng latLng = untouched;
    // The widget is gone when this call returns, so `maps` must not be used after it; the checks
    // that follow look at local variables only.
    QCOMPARE(maps->getLatLngForAddress(QStringLiteral("Paris"), latLng, !inTheDialog),
             std::string("CANCELLED"));
    QCOMPARE(latLng, untouched);
    // The dialog is a child of the map widget and is deleted with it, even while the lookup is
    // waiting in it.
    QVERIFY(dialogGuard.isNull());
  }

  // An answer that never comes ends the wait with an empty status; when it comes late, it is not
  // taken for the answer to the next request.
  void missingAnswerTimesOutAndALateOneIsIgnored() {
    // Short, because this first lookup is meant to run into the timeout. The second gets 10 s, so
    // that its answer after 120 ms is well in time.
    web->maps->setGeocodingTimeout(300);
    web->js("fake.answerAtOnce = false; fake.geocodeResults = [['First', 1, 1]];");
    LatLng latLng = untouched;
    QCOMPARE(web->maps->getLatLngForAddress(QStringLiteral("First"), latLng, true), std::string());
    QCOMPARE(latLng, untouched);

    web->maps->setGeocodingTimeout(10000);
    // answer(0) belongs to the first request, already given up, and arrives while the second is
    // waiting. The second's own answer, answer(1), follows 100 ms later. Both delays are started
    // before the lookup, because it blocks until it has ended.
    web->js("fake.geocodeResults = [['Second', 2, 2]];"
            "setTimeout(function() { fake.answer(0); }, 20);"
            "setTimeout(function() { fake.answer(1); }, 120);");
    QCOMPARE(web->maps->getLatLngForAddress(QStringLiteral("Second"), latLng, true),
             std::string("OK"));
    QCOMPARE(latLng, LatLng(2, 2));
  }

  void addressReachesTheServiceUnchanged_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("plain") << QStringLiteral("10 Downing Street, London");
    QTest::newRow("double quote and backslash") << QStringLiteral("The \"Old\" Mill \\ Yard");
    QTest::newRow("line breaks") << QStringLiteral("1 Main St\nSpringfield\r\nUSA");
    QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029c");
    // If this text broke out of its literal, it would add an entry to the fake's log, and the
    // comparison of the log would fail.
    QTest::newRow("script text") << QStringLiteral("\"); fakeLog.push('injected'); (\"");
    QTest::newRow("non-ASCII") << QString::fromUtf8("Champs-Élysées, Paris; 東京都");
    QTest::newRow("empty") << QString();
  }

  void addressReachesTheServiceUnchanged() {
    QFETCH(QString, address);
    // With no match the lookup ends right after the answer, and only the address that was sent
    // matters here.
    script(QStringLiteral("'ZERO_RESULTS'"), QStringLiteral("[]"));
    LatLng latLng = untouched;
    QCOMPARE(web->maps->getLatLngForAddress(address, latLng, true), std::string("ZERO_RESULTS"));
    // Exactly one request: an address with line breaks must not be split or sent again.
    QCOMPARE(web->js("fake.addresses.length").toInt(), 1);
    QCOMPARE(web->js("fake.addresses[0]").toString(), address);
    QCOMPARE(web->takeLog(), QStringList{"Geocoder.geocode(address)"});
  }
};

const LatLng TestZelvaneMapsGeocoding::untouched(7, 8);

QTEST_MAIN(TestZelvaneMapsGeocoding)
#include "tst_ZelvaneMapsGeocoding.moc"
