// Geocoding through the page: requests cross to the backend as data, answers come back once, later,
// in the shape and with the statuses the page reads.
#include "MapPageTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using mapservice::GeocodeStatus;

namespace {

// The address as a double-quoted script literal, as the widget writes it.
QString codeAddressCall(const QString &address) {
  // A JSON document holds an array or an object, not a bare string, so the address is wrapped in
  // an array and the brackets are cut off: ["a"] has 5 bytes, and mid(1, 3) leaves "a" with its
  // quotes.
  const QByteArray array = QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact);
  QString literal = QString::fromUtf8(array.mid(1, array.size() - 2));
  // JSON allows these two separators unescaped inside a string, but older JavaScript reads them as
  // line ends, which would break the literal.
  literal.replace(QChar(0x2028), QStringLiteral("\\u2028")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return QStringLiteral("codeAddress(%1);").arg(literal);
}

} // namespace

// Cases queue answers on the scripted backend, start requests through the page's codeAddress and
// read the outcome back through its getGeocoding functions.
class TestGeocoding : public MapPageTest {
  Q_OBJECT

private:
  // True once the page reports the request done, false after five seconds. The wait processes
  // events, without which an answer sent from the event loop could not arrive.
  bool geocode(const QString &address) {
    page->eval(codeAddressCall(address));
    return QTest::qWaitFor([this] { return page->eval(QStringLiteral("geocodingDone()")).toBool(); },
                           5000);
  }

private slots:
  void matchesArriveWithTheirAddressesAndLocations() {
    // Two different matches show that order and index are kept: the address is read from index 1
    // and the location from index 0.
    page->geocoder->enqueue(ScriptedGeocoderBackend::ok(
        {ScriptedGeocoderBackend::match(QStringLiteral("Bordeaux, Nouvelle-Aquitaine, France"), 44.84044, -0.5805),
         ScriptedGeocoderBackend::match(QStringLiteral("Bordeaux, Western Cape, South Africa"), -33.9, 18.6)}));
    QVERIFY(geocode(QStringLiteral("Bordeaux")));
    QCOMPARE(page->text(QStringLiteral("getGeocodingStatus()")), QStringLiteral("OK"));
    QCOMPARE(page->eval(QStringLiteral("getGeocodingNumberOfResults()")).toInt(), 2);
    QCOMPARE(page->text(QStringLiteral("getGeocodingResultAddress(1)")),
             QStringLiteral("Bordeaux, Western Cape, South Africa"));
    QCOMPARE(page->text(QStringLiteral("getGeocodingResultLatLng(0)")),
             QStringLiteral("(44.84044, -0.5805)"));
  }

  void failuresCarryTheirStatusAndNoResults_data() {
    // The enum travels as an int, which a test column can hold without registering a type.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");
    QTest::newRow("zero results") << int(GeocodeStatus::ZeroResults) << "ZERO_RESULTS";
    QTest::newRow("over query limit") << int(GeocodeStatus::OverQueryLimit) << "OVER_QUERY_LIMIT";
    QTest::newRow("denied") << int(GeocodeStatus::RequestDenied) << "REQUEST_DENIED";
    QTest::newRow("unknown error") << int(GeocodeStatus::UnknownError) << "UNKNOWN_ERROR";
  }

  void failuresCarryTheirStatusAndNoResults() {
    QFETCH(int, status);
    QFETCH(QString, name);
    // Matches sent along with a failure are not results.
    ScriptedGeocoderBackend::Answer answer = ScriptedGeocoderBackend::status(GeocodeStatus(status));
    answer.matches = {ScriptedGeocoderBackend::match(QStringLiteral("x"), 1, 2)};
    page->geocoder->enqueue(answer);
    QVERIFY(geocode(QStringLiteral("Nowhere")));
    QCOMPARE(page->text(QStringLiteral("getGeocodingStatus()")), name);
    QCOMPARE(page->eval(QStringLiteral("getGeocodingNumberOfResults()")).toInt(), 0);
    // Index 0 is out of range now, so it must read as null and not as the (1, 2) of the match sent
    // along.
    QVERIFY(page->eval(QStringLiteral("getGeocodingResultLatLng(0)")).isNull());
  }

  void addressReachesTheBackendUnchanged_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("quotes and backslashes") << QStringLiteral("\"1\\\" rue de l'Eglise\\\\ \"");
    QTest::newRow("line breaks") << QStringLiteral("a\nb\rc") + QChar(0x2028) + QChar(0x2029) + "d";
    QTest::newRow("script text") << QStringLiteral("\"); alert(1); (\"</script>");
    // The last character lies outside the basic plane, so it takes two UTF-16 units that must both
    // survive the crossing.
    QTest::newRow("non-Latin") << QStringLiteral("Москва, 北京, \U0001F30D");
  }

  void addressReachesTheBackendUnchanged() {
    QFETCH(QString, address);
    // Only completion matters here, not the status. Comparing the whole list afterwards also shows
    // that the address was sent exactly once.
    QVERIFY(geocode(address));
    QCOMPARE(page->geocoder->addresses(), QStringList{address});
  }

  // Two valid requests run side by side with one that has no address, which must still get its
  // callback, with INVALID_REQUEST.
  void everyCallbackRunsOnce() {
    page->eval(QStringLiteral("var calls = [];"
                              "var g = new zelvane.maps.Geocoder();"
                              "g.geocode({address: 'a'}, function (r, s) { calls.push(s); });"
                              "g.geocode({address: 'b'}, function (r, s) { calls.push(s); });"
                              "g.geocode({}, function (r, s) { calls.push(s); });"));
    // No callback may run inside geocode itself, not even the one for the invalid request.
    QVERIFY(page->eval(QStringLiteral("calls.length")).toInt() == 0);
    QTRY_COMPARE(page->eval(QStringLiteral("calls.length")).toInt(), 3);
    // Gives a repeated callback time to show up as a fourth entry. The statuses are sorted before
    // comparing, so the order of arrival does not matter.
    QTest::qWait(50);
    QCOMPARE(page->text(QStringLiteral("calls.sort().join(' ')")),
             QStringLiteral("INVALID_REQUEST ZERO_RESULTS ZERO_RESULTS"));
  }

  void openRequestsFailWhenTheBackendGoesAway() {
    // Keeps the request open, so that it is the removal of the backend that has to complete it.
    page->geocoder->enqueue(ScriptedGeocoderBackend::noAnswer());
    page->eval(QStringLiteral("codeAddress('Bordeaux');"));
    page->geocoder.reset();
    QTRY_VERIFY(page->eval(QStringLiteral("geocodingDone()")).toBool());
    QCOMPARE(page->text(QStringLiteral("getGeocodingStatus()")), QStringLiteral("ERROR"));
    // A request started after the backend is gone must end too, with the same status, rather than
    // wait forever.
    QVERIFY(geocode(QStringLiteral("Bordeaux")));
    QCOMPARE(page->text(QStringLiteral("getGeocodingStatus()")), QStringLiteral("ERROR"));
  }
};

QTEST_MAIN(TestGeocoding)
#include "tst_geocoding.moc"
