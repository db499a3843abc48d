#include "mapservice/geocoder/GazetteerGeocoder.h"
#include "mapservice/geocoder/Gazetteer.h"

#include <QtTest>

using mapservice::GazetteerGeocoder;
using mapservice::GeocodeMatch;
using mapservice::GeocodeStatus;

namespace {

struct Answer {
  int requestId;
  GeocodeStatus status;
  QVector<GeocodeMatch> matches;
};

// Collects the answers of a backend as they arrive.
class AnswerLog : public QObject {
public:
  explicit AnswerLog(mapservice::GeocoderBackend *backend) {
    connect(backend, &mapservice::GeocoderBackend::answered, this,
            [this](int id, GeocodeStatus status, const QVector<GeocodeMatch> &matches) {
              answers.push_back({id, status, matches});
            });
  }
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
  void refusesRequestsOverTheRateLimit();
  void rateLimitWindowSlides();
  void defaultRateLimitServesAUser();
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
  QTest::newRow("ambiguous") << "Paris" << GeocodeStatus::Ok << 5;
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
  QTRY_COMPARE(log.answers.size(), 1);
  QCOMPARE(log.answers[0].requestId, 7);
  QCOMPARE(log.answers[0].status, status);
  QCOMPARE(log.answers[0].matches.size(), matches);
}

void TestGazetteerGeocoder::answersLaterNeverInsideGeocode() {
  GazetteerGeocoder geocoder;
  geocoder.setRateLimit(1, 60000);
  AnswerLog log(&geocoder);
  geocoder.geocode(1, QStringLiteral("Lyon"));
  geocoder.geocode(2, QString());
  geocoder.geocode(3, QStringLiteral("Lyon")); // refused: over the limit
  QVERIFY(log.answers.isEmpty());
  QTRY_COMPARE(log.answers.size(), 3);
}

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
  geocoder.setMaximumMatches(2);
  AnswerLog log(&geocoder);
  geocoder.geocode(1, QStringLiteral("Paris"));
  QTRY_COMPARE(log.answers.size(), 1);
  QCOMPARE(log.answers[0].matches.size(), 2);
  QCOMPARE(log.answers[0].matches[0].formattedAddress, QStringLiteral("Paris, Île-de-France, France"));
}

void TestGazetteerGeocoder::refusesRequestsOverTheRateLimit() {
  GazetteerGeocoder geocoder;
  geocoder.setRateLimit(3, 60000);
  AnswerLog log(&geocoder);
  for (int id = 1; id <= 5; ++id)
    geocoder.geocode(id, QStringLiteral("Lyon"));
  QTRY_COMPARE(log.answers.size(), 5);
  QMap<int, GeocodeStatus> byId;
  for (const Answer &answer : log.answers)
    byId[answer.requestId] = answer.status;
  QCOMPARE(byId.value(1), GeocodeStatus::Ok);
  QCOMPARE(byId.value(3), GeocodeStatus::Ok);
  QCOMPARE(byId.value(4), GeocodeStatus::OverQueryLimit);
  QCOMPARE(byId.value(5), GeocodeStatus::OverQueryLimit);
  for (const Answer &answer : log.answers)
    QVERIFY(answer.status == GeocodeStatus::Ok || answer.matches.isEmpty());
}

void TestGazetteerGeocoder::rateLimitWindowSlides() {
  GazetteerGeocoder geocoder;
  geocoder.setRateLimit(2, 200);
  AnswerLog log(&geocoder);
  geocoder.geocode(1, QStringLiteral("Lyon"));
  geocoder.geocode(2, QStringLiteral("Lyon"));
  geocoder.geocode(3, QStringLiteral("Lyon"));
  QTRY_COMPARE(log.answers.size(), 3);
  QCOMPARE(log.answers.last().status, GeocodeStatus::OverQueryLimit);
  QTest::qWait(300); // the admitted requests have left the window
  geocoder.geocode(4, QStringLiteral("Lyon"));
  QTRY_COMPARE(log.answers.size(), 4);
  QCOMPARE(log.answers.last().requestId, 4);
  QCOMPARE(log.answers.last().status, GeocodeStatus::Ok);
}

void TestGazetteerGeocoder::defaultRateLimitServesAUser() {
  GazetteerGeocoder geocoder;
  QCOMPARE(geocoder.rateLimit(), 50);
  QCOMPARE(geocoder.rateWindowMs(), 1000);
  AnswerLog log(&geocoder);
  for (int id = 0; id < 50; ++id)
    geocoder.geocode(id, QStringLiteral("Lyon"));
  geocoder.geocode(50, QStringLiteral("Lyon"));
  QTRY_COMPARE(log.answers.size(), 51);
  int refused = 0;
  for (const Answer &answer : log.answers)
    refused += answer.status == GeocodeStatus::OverQueryLimit;
  QCOMPARE(refused, 1);
}

void TestGazetteerGeocoder::delaysAnswersWhenAsked() {
  GazetteerGeocoder geocoder;
  geocoder.setAnswerDelay(150);
  AnswerLog log(&geocoder);
  QElapsedTimer clock;
  clock.start();
  geocoder.geocode(1, QStringLiteral("Lyon"));
  QTRY_COMPARE(log.answers.size(), 1);
  QVERIFY(clock.elapsed() >= 140);
}

void TestGazetteerGeocoder::withoutGazetteerEveryAnswerIsAnError() {
  GazetteerGeocoder geocoder(std::shared_ptr<const mapservice::Gazetteer>{});
  AnswerLog log(&geocoder);
  geocoder.geocode(1, QStringLiteral("Lyon"));
  geocoder.geocode(2, QString());
  QTRY_COMPARE(log.answers.size(), 2);
  QCOMPARE(log.answers[0].status, GeocodeStatus::UnknownError);
  QCOMPARE(log.answers[1].status, GeocodeStatus::InvalidRequest);
}

QTEST_GUILESS_MAIN(TestGazetteerGeocoder)
#include "tst_GazetteerGeocoder.moc"
