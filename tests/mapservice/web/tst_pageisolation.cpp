// The page reaches nothing but its service, and nothing in it can open windows or block on dialogs.
#include "MapPage.h"

#include <QWebFrame>
#include <QWebSettings>
#include <QtTest>

class TestPageIsolation : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<MapPage> page;

  // Loads url as an image and as a synchronous XMLHttpRequest; gives what came back.
  QString probe(const QString &url) {
    page->eval(QStringLiteral("var probe = new Image();"
                              "probe.onload = function () { probe.outcome = 'loaded'; };"
                              "probe.onerror = function () { probe.outcome = 'failed'; };"
                              "probe.src = '%1';")
                   .arg(url));
    if (!QTest::qWaitFor([this] { return page->eval(QStringLiteral("probe.outcome")).isValid(); }, 5000)) {
      return QStringLiteral("no outcome");
    }
    const QString xhr = page->text(QStringLiteral(
        "var request = new XMLHttpRequest(), text = '';"
        "try { request.open('GET', '%1', false); request.send(); text = request.responseText; }"
        "catch (e) {}"
        "text;").arg(url));
    return page->text(QStringLiteral("probe.outcome")) + QLatin1Char(' ') + xhr;
  }

private slots:
  void init() {
    page = std::make_unique<MapPage>();
    QVERIFY(page->load());
  }

  void cleanup() { page.reset(); }

  // Load, pan, zoom, change map type and geocode 100 addresses without a request elsewhere.
  void scriptedSessionStaysOnTheService() {
    for (int n = 0; n < 100; ++n) {
      page->geocoder->enqueue(n % 2 ? ScriptedGeocoderBackend::ok({ScriptedGeocoderBackend::match(
                                          QStringLiteral("Lyon, France"), 45.76, 4.83)})
                                    : ScriptedGeocoderBackend::status(mapservice::GeocodeStatus::ZeroResults));
    }
    for (int step = 0; step < 10; ++step) {
      page->eval(QStringLiteral("map.panBy(%1, %2);").arg(step * 37 - 150).arg(90 - step * 21));
      page->eval(QStringLiteral("map.setZoom(%1);").arg(step * 2));
    }
    page->eval(QStringLiteral("switchToHybridView(); setMapBounds([new zelvane.maps.LatLng(45.76, 4.83),"
                              "new zelvane.maps.LatLng(44.84, -0.58)]);"));
    for (int n = 0; n < 100; ++n) {
      page->eval(QStringLiteral("codeAddress(%1);").arg(n % 2 ? "'Lyon'" : "'Nowhere'"));
      QVERIFY(QTest::qWaitFor([this] { return page->eval(QStringLiteral("geocodingDone()")).toBool(); }, 5000));
    }
    page->settle();
    QCOMPARE(page->geocoder->requestCount(), 100);
    QCOMPARE(page->text(QStringLiteral("getGeocodingResultLatLng(0)")), QStringLiteral("(45.76, 4.83)"));
    QVERIFY(page->tiles.requested.size() > 20);
    QCOMPARE(page->service->refusedUrls(), QStringList());
    QCOMPARE(page->service->refusedRequestCount(), 0);
  }

  void outsideAddressesAreRefusedAndRecorded_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("other host") << "http://example.org/tile.png";
    QTest::newRow("https") << "https://maps.zelvane.invalid/maps/api/js";
    QTest::newRow("other port") << "http://maps.zelvane.invalid:8080/tiles/roadmap/0/0/0.png";
    QTest::newRow("local file") << "file:///etc/hostname";
    QTest::newRow("resource") << "qrc:/mapservice/web/zelvane-maps.js";
    QTest::newRow("ftp") << "ftp://example.org/x";
  }

  void outsideAddressesAreRefusedAndRecorded() {
    QFETCH(QString, url);
    QCOMPARE(probe(url), QStringLiteral("failed "));
    QVERIFY(page->service->refusedRequestCount() >= 1);
    QVERIFY(page->service->refusedUrls().contains(url));
  }

  void recordedAddressesCarryNoPassword() {
    probe(QStringLiteral("http://user:secret@example.org/a.png"));
    QVERIFY(page->service->refusedUrls().contains(QStringLiteral("http://example.org/a.png")));
  }

  void serviceAnswersItsOwnAddresses() {
    const QString base = mapservice::pageBaseUrl().toString();
    QVERIFY(probe(base + QStringLiteral("tiles/terrain/3/4/2.png")).startsWith(QLatin1String("loaded")));
    QVERIFY(probe(base + QStringLiteral("maps/api/images/layers.png")).startsWith(QLatin1String("loaded")));
    QCOMPARE(probe(base + QStringLiteral("tiles/terrain/3/8/2.png")), QStringLiteral("failed "));
    QCOMPARE(probe(base + QStringLiteral("maps/api/images/../../zelvane-maps.js")),
             QStringLiteral("failed "));
    QCOMPARE(page->service->refusedRequestCount(), 0);
  }

  void navigationAwayIsRefused() {
    page->eval(QStringLiteral("window.location.href = 'http://example.org/';"));
    QTRY_VERIFY(page->service->refusedUrls().contains(QStringLiteral("http://example.org/")));
    QTest::qWait(100);
    QCOMPARE(page->text(QStringLiteral("typeof map")), QStringLiteral("object"));
    QCOMPARE(page->view.url(), mapservice::pageBaseUrl());
  }

  void scriptsOpenNoWindowsAndDialogsDoNotBlock() {
    QCOMPARE(page->text(QStringLiteral("window.open('http://maps.zelvane.invalid/') ? 'window' : 'none'")),
             QStringLiteral("none"));
    QCOMPARE(page->text(QStringLiteral("alert('a'); confirm('b') + ' ' + prompt('c', 'd')")),
             QStringLiteral("false null"));
  }

  // The engine's database, with storage off, still made its index in the working folder (and a
  // folder for the page's origin in the file system's root) before refusing.
  void storageWritesNothingToDisk() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    page->eval(QStringLiteral(
        "try { openDatabase('d', '1', 'd', 1000).transaction(function (t) {"
        "  t.executeSql('CREATE TABLE t (x)'); }); } catch (e) {}"
        "try { localStorage.setItem('k', 'v'); } catch (e) {}"
        "try { indexedDB.open('d'); } catch (e) {}"
        "try { applicationCache.update(); } catch (e) {}"));
    QTest::qWait(100);
    const QStringList written = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(written, QStringList());
  }

  void pageSettingsAreHardened() {
    const QWebSettings *settings = page->view.page()->settings();
    for (const QWebSettings::WebAttribute attribute :
         {QWebSettings::PluginsEnabled, QWebSettings::JavaEnabled,
          QWebSettings::JavascriptCanOpenWindows, QWebSettings::JavascriptCanAccessClipboard,
          QWebSettings::LocalContentCanAccessFileUrls,
          QWebSettings::LocalContentCanAccessRemoteUrls, QWebSettings::LocalStorageEnabled,
          QWebSettings::DnsPrefetchEnabled, QWebSettings::MediaEnabled}) {
      QVERIFY2(!settings->testAttribute(attribute), qPrintable(QString::number(attribute)));
    }
  }
};

QTEST_MAIN(TestPageIsolation)
#include "tst_pageisolation.moc"
