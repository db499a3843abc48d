/*
 * Drives the scripted backend directly and watches its answered signal through a QSignalSpy.
 * Scripted answers are used up one per geocode call, in order, and the fallback serves the calls
 * after that. Answers arrive only once the event loop runs, so the tests issue all requests first
 * and then wait with QTRY_COMPARE or qWait.
 */
#include "support/ScriptedGeocoderBackend.h"

#include <QtTest>

using mapservice::GeocodeMatch;
using mapservice::GeocodeStatus;

// The fixture other tests stand on: it must answer as scripted, later, and remember what it was asked.
class TestScriptedGeocoderBackend : public QObject {
  Q_OBJECT
private slots:
  void answersTheScriptInOrderThenTheFallback();
  void delaysAndNeverAnswers();
};

void TestScriptedGeocoderBackend::answersTheScriptInOrderThenTheFallback() {
  ScriptedGeocoderBackend backend;
  backend.enqueue(ScriptedGeocoderBackend::status(GeocodeStatus::OverQueryLimit));
  backend.enqueue(ScriptedGeocoderBackend::ok({ScriptedGeocoderBackend::match("Lyon, France", 45.75, 4.85),
                                               ScriptedGeocoderBackend::match("Lyon, Mississippi", 34.22, -90.54)}));
  QSignalSpy spy(&backend, &mapservice::GeocoderBackend::answered);
  backend.geocode(1, QStringLiteral("Lyon"));
  backend.geocode(2, QStringLiteral("Lyon"));
  // Only two answers are scripted, so this third request takes the fallback, which is ZeroResults
  // while no other has been set.
  backend.geocode(3, QStringLiteral("Nowhere"));
  QCOMPARE(spy.count(), 0); // never inside geocode
  QTRY_COMPARE(spy.count(), 3);
  QCOMPARE(spy[0][0].toInt(), 1);
  QCOMPARE(spy[0][1].value<GeocodeStatus>(), GeocodeStatus::OverQueryLimit);
  QCOMPARE(spy[1][1].value<GeocodeStatus>(), GeocodeStatus::Ok);
  const auto matches = spy[1][2].value<QVector<GeocodeMatch>>();
  QCOMPARE(matches.size(), 2);
  QCOMPARE(matches[1].formattedAddress, QStringLiteral("Lyon, Mississippi"));
  QCOMPARE(matches[1].longitude, -90.54);
  QCOMPARE(spy[2][1].value<GeocodeStatus>(), GeocodeStatus::ZeroResults);
  QCOMPARE(backend.addresses(), QStringList({"Lyon", "Lyon", "Nowhere"}));
  QCOMPARE(backend.requestIds(), QVector<int>({1, 2, 3}));
  QCOMPARE(backend.remainingScript(), 0);
}

void TestScriptedGeocoderBackend::delaysAndNeverAnswers() {
  ScriptedGeocoderBackend backend;
  backend.enqueue(ScriptedGeocoderBackend::noAnswer());
  // The second argument holds the answer back, long enough here for the later fallback request to
  // overtake it.
  backend.enqueue(ScriptedGeocoderBackend::status(GeocodeStatus::ZeroResults, 200));
  backend.setFallback(ScriptedGeocoderBackend::status(GeocodeStatus::RequestDenied));
  QSignalSpy spy(&backend, &mapservice::GeocoderBackend::answered);
  backend.geocode(1, QStringLiteral("silent"));
  backend.geocode(2, QStringLiteral("slow"));
  backend.geocode(3, QStringLiteral("fallback"));
  // The silent request has used up its script entry but does not count as pending; requests 2 and
  // 3 do.
  QCOMPARE(backend.pendingAnswers(), 2);
  // The count has to be seen at 1 before the slow answer lands, so the delay above must stay well
  // longer than the polling step.
  QTRY_COMPARE(spy.count(), 1);
  QCOMPARE(spy[0][0].toInt(), 3); // the slow answer comes after the quick one
  QCOMPARE(spy[0][1].value<GeocodeStatus>(), GeocodeStatus::RequestDenied);
  QTRY_COMPARE(spy.count(), 2);
  QCOMPARE(spy[1][0].toInt(), 2);
  // An answer that must not come cannot be waited for, so the event loop runs a while to give a
  // stray one its chance.
  QTest::qWait(100);
  QCOMPARE(spy.count(), 2); // request 1 is never answered
  QCOMPARE(backend.pendingAnswers(), 0);
}

QTEST_GUILESS_MAIN(TestScriptedGeocoderBackend)
#include "tst_ScriptedGeocoderBackend.moc"
