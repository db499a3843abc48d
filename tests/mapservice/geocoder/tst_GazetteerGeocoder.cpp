/*
 * Checks GazetteerGeocoder, which takes numbered address requests and reports each result later
 * through its answered signal. Each request test makes its own geocoder, attaches a log that
 * records the signals, sends requests and then lets the event loop run until the expected number
 * of answers has arrived. The tests cover the status for good, unknown, blank and overlong
 * addresses, the order and ids of answers, the limit on matches, the delay, and a geocoder without
 * data.
 */
#include "mapservice/geocoder/GazetteerGeocoder.h"
#include "mapservice/geocoder/Gazetteer.h"

#include <QtTest>

#include "support/HangGuard.h"

using mapservice::GazetteerGeocoder;
using mapservice::GeocodeMatch;
using mapservice::GeocodeStatus;

namespace {

// One recorded signal, with its arguments in the order the signal passes them.
struct Answer {
  int requestId;
  GeocodeStatus status;
  QVector<GeocodeMatch> matches;
};

// Collects the answers of a backend as they arrive.
class AnswerLog : public QObject {
public:
  // The log is the context of the connection, so Qt drops the connection when the log is
  // destroyed. In the tests it is declared after the geocoder and therefore goes first.
  explicit AnswerLog(mapservice::GeocoderBackend *backend) {
    connect(backend, &mapservice::GeocoderBackend::answered, this,
            [this](int id, GeocodeStatus status, const QVector<GeocodeMatch> &matches) {
              answers.push_back({id, status, matches});
            });
  }
  // Kept in order of arrival, which the tests rely on when they compare answers by index.
  QVector<Answer> answers;
};

} // namespace

class TestGazetteerGeocoder : public QObject {
  Q_OBJECT
private slots:
  void statusNames_data();
  void statusNames();
  void answersWithStatus_data();
  void answersWithStatus();
  void answersLaterNeverInsideGeocode();
  void answersEachRequestUnderItsId();
  void limitsTheNumberOfMatches();
  void servesEveryRequestWithoutLimit();
  void refusesAddressesOverTheMaximumLength_data();
  void refusesAddressesOverTheMaximumLength();
  void delaysAnswersWhenAsked();
  void withoutGazetteerEveryAnswerIsAnError();
};

void TestGazetteerGeocoder::statusNames_data() {
  QTest::addColumn<GeocodeStatus>("status");
  QTest::addColumn<QString>("name");
  QTest::newRow("ok") << GeocodeStatus::Ok << "OK";
  QTest::newRow("zero") << GeocodeStatus::ZeroResults << "ZERO_RESULTS";
  QTest::newRow("limit") << GeocodeStatus::OverQueryLimit << "OVER_QUERY_LIMIT";
  QTest::newRow("denied") << GeocodeStatus::RequestDenied << "REQUEST_DENIED";
  QTest::newRow("invalid") << GeocodeStatus::InvalidRequest << "INVALID_REQUEST";
  QTest::newRow("unknown") << GeocodeStatus::UnknownError << "UNKNOWN_ERROR";
}

// The names are compared letter by letter, so a changed spelling fails here even if the
// enumeration stays the same.
void TestGazetteerGeocoder::statusNames() {
  QFETCH(GeocodeStatus, status);
  QFETCH(QString, name);
  QCOMPARE(mapservice::geocodeStatusName(status), name);
}

void TestGazetteerGeocoder::answersWithStatus_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<GeocodeStatus>("status");
  QTest::addColumn<int>("matches");
  QTest::newRow("known") << "Lyon, France" << GeocodeStatus::Ok << 1;
  // Five is the default maximum, not the number of places called Paris.
  QTest::newRow("ambiguous") << "Paris" << GeocodeStatus::Ok << 5;
  // A readable address that matches nothing is a valid request with no results, whereas the empty,
  // blank and null addresses below count as invalid.
  QTest::newRow("unknown") << "Xqzzyvork" << GeocodeStatus::ZeroResults << 0;
  QTest::newRow("empty") << "" << GeocodeStatus::InvalidRequest << 0;
  QTest::newRow("blank") << " \t\n " << GeocodeStatus::InvalidRequest << 0;
  QTest::newRow("null") << QString() << GeocodeStatus::InvalidRequest << 0;
}

void TestGazetteerGeocoder::answersWithStatus() {
  QFETCH(QString, address);
  QFETCH(GeocodeStatus, status);
  QFETCH(int, matches);
  GazetteerGeocoder geocoder;
  AnswerLog log(&geocoder);
  geocoder.geocode(7, address);
  // QTRY_COMPARE runs the event loop while it waits, which is what lets the answer arrive. Once it
  // passes, index 0 below is valid.
  QTRY_COMPARE(log.answers.size(), 1);
  QCOMPARE(log.answers[0].requestId, 7);
  QCOMPARE(log.answers[0].status, status);
  QCOMPARE(log.answers[0].matches.size(), matches);
}

// Sends one request down each path: a normal address, an empty one and one that is a character too
// long. Refusals must be put off as well, so that a caller can rely on geocode() returning before
// its answer comes.
void TestGazetteerGeocoder::answersLaterNeverInsideGeocode() {
  GazetteerGeocoder geocoder;
  AnswerLog log(&geocoder);
  geocoder.geocode(1, QStringLiteral("Lyon"));
  geocoder.geocode(2, QString());
  geocoder.geocode(3, QString(GazetteerGeocoder::kMaximumAddressLength + 1, QLatin1Char('a')));
  // The event loop has not run since the requests were sent, so any answer present here would have
  // been sent from inside geocode().
  QVERIFY(log.answers.isEmpty());
  QTRY_COMPARE(log.answers.size(), 3);
}

// The middle request finds nothing, which must neither hold up the one after it nor shift the ids.
void TestGazetteerGeocoder::answersEachRequestUnderItsId() {
  GazetteerGeocoder geocoder;
  AnswerLog log(&geocoder);
  geocoder.geocode(10, QStringLiteral("Lyon"));
  geocoder.geocode(11, QStringLiteral("Xqzzyvork"));
  geocoder.geocode(12, QStringLiteral("Springfield, IL"));
  QTRY_COMPARE(log.answers.size(), 3);
  QCOMPARE(log.answers[0].requestId, 10);
  QCOMPARE(log.answers[0].matches.value(0).formattedAddress, QStringLiteral("Lyon, Auvergne-Rhône-Alpes, France"));
  QCOMPARE(log.answers[1].requestId, 11);
  QCOMPARE(log.answers[1].status, GeocodeStatus::ZeroResults);
  QCOMPARE(log.answers[2].requestId, 12);
  QCOMPARE(log.answers[2].matches.value(0).formattedAddress, QStringLiteral("Springfield, Illinois, United States"));
}

void TestGazetteerGeocoder::limitsTheNumberOfMatches() {
  GazetteerGeocoder geocoder;
  QCOMPARE(geocoder.maximumMatches(), 5);
  // Set before the request is sent, so the limit applies to it. "Paris" gives five matches by
  // default, so two shows the cut, and the best match must survive it.
  geocoder.setMaximumMatches(2);
  AnswerLog log(&geocoder);
  geocoder.geocode(1, QStringLiteral("Paris"));
  QTRY_COMPARE(log.answers.size(), 1);
  QCOMPARE(log.answers[0].matches.size(), 2);
  QCOMPARE(log.answers[0].matches[0].formattedAddress, QStringLiteral("Paris, Île-de-France, France"));
}

// The offline service has no quota: a run over hundreds of addresses is never made to wait.
void TestGazetteerGeocoder::servesEveryRequestWithoutLimit() {
  GazetteerGeocoder geocoder;
  AnswerLog log(&geocoder);
  // All 300 requests are sent before the event loop runs, so they are waiting at the same time
  // when the answers begin.
  constexpr int kRequests = 300;
  for (int id = 0; id < kRequests; ++id)
    geocoder.geocode(id, QStringLiteral("Lyon"));
  QTRY_COMPARE(log.answers.size(), kRequests);
  for (const Answer &answer : log.answers)
    QCOMPARE(answer.status, GeocodeStatus::Ok);
}

void TestGazetteerGeocoder::refusesAddressesOverTheMaximumLength_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<GeocodeStatus>("status");
  const int limit = GazetteerGeocoder::kMaximumAddressLength;
  const QString lyon = QStringLiteral("Lyon, France");
  // Padding with spaces reaches the limit without changing what the address says. The next row
  // adds one more space and must be refused, so the length counts before blanks are trimmed: the
  // 12 characters of "Lyon, France" alone would pass.
  QTest::newRow("at the limit") << lyon.leftJustified(limit, QLatin1Char(' ')) << GeocodeStatus::Ok;
  QTest::newRow("one over") << lyon.leftJustified(limit + 1, QLatin1Char(' '))
                            << GeocodeStatus::InvalidRequest;
  // Words that name nothing, as a pasted text would be: once took minutes to read.
  QString words;
  // Each word with its space takes four characters, so the loop stops after 262,144 words. A
  // findable city is appended, which means a status of Ok would show that the text had been read
  // after all.
  for (int i = 0; words.size() < 1024 * 1024; ++i)
    words += QStringLiteral("qz%1 ").arg(QChar(QLatin1Char('a' + i % 26)));
  QTest::newRow("1 MB of words") << words + lyon << GeocodeStatus::InvalidRequest;
}

void TestGazetteerGeocoder::refusesAddressesOverTheMaximumLength() {
  QFETCH(QString, address);
  QFETCH(GeocodeStatus, status);
  // QTRY_COMPARE can time out only between turns of the event loop, not during a call that does
  // not return. The guard is created first so that its time limit covers geocode() too.
  const HangGuard guard("answering a long address", std::chrono::seconds(20));
  GazetteerGeocoder geocoder;
  AnswerLog log(&geocoder);
  geocoder.geocode(1, address);
  QTRY_COMPARE(log.answers.size(), 1);
  QCOMPARE(log.answers[0].status, status);
}

void TestGazetteerGeocoder::delaysAnswersWhenAsked() {
  GazetteerGeocoder geocoder;
  // The answer is asked to wait 150 ms but checked against 140, since Qt's coarse timers may fire
  // up to 5 percent early, here 7.5 ms.
  geocoder.setAnswerDelay(150);
  AnswerLog log(&geocoder);
  QElapsedTimer clock;
  // Started before the request, so the measured time includes the whole wait.
  clock.start();
  geocoder.geocode(1, QStringLiteral("Lyon"));
  QTRY_COMPARE(log.answers.size(), 1);
  QVERIFY(clock.elapsed() >= 140);
}

void TestGazetteerGeocoder::withoutGazetteerEveryAnswerIsAnError() {
  // Passes a null gazetteer explicitly, unlike the other tests, whose default constructor supplies
  // the data.
  GazetteerGeocoder geocoder(std::shared_ptr<const mapservice::Gazetteer>{});
  AnswerLog log(&geocoder);
  geocoder.geocode(1, QStringLiteral("Lyon"));
  geocoder.geocode(2, QString());
  QTRY_COMPARE(log.answers.size(), 2);
  QCOMPARE(log.answers[0].status, GeocodeStatus::UnknownError);
  // An empty address is reported as invalid even without data, so the address is judged before the
  // gazetteer is needed.
  QCOMPARE(log.answers[1].status, GeocodeStatus::InvalidRequest);
}

// The delayed answers need an event loop but no window, so a core application without a user
// interface is enough.
QTEST_GUILESS_MAIN(TestGazetteerGeocoder)
#include "tst_GazetteerGeocoder.moc"
