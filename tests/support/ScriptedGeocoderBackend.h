#ifndef TESTS_SUPPORT_SCRIPTEDGEOCODERBACKEND_H
#define TESTS_SUPPORT_SCRIPTEDGEOCODERBACKEND_H

#include "mapservice/geocoder/GeocoderBackend.h"

#include <QQueue>
#include <QStringList>

// A geocoder backend that answers from a script instead of a gazetteer: each request takes the next
// scripted answer (status, matches, delay, or no answer at all); when the script has run out, the
// fallback answer is used. Answers always arrive later, on the event loop, as the real one's do.
// Every request is recorded, so a test can tell what was asked and in which order.
class ScriptedGeocoderBackend : public mapservice::GeocoderBackend {
  Q_OBJECT
public:
  struct Answer {
    mapservice::GeocodeStatus status = mapservice::GeocodeStatus::ZeroResults;
    QVector<mapservice::GeocodeMatch> matches;
    int delayMs = 0;
    bool neverAnswer = false;
  };

  static Answer ok(const QVector<mapservice::GeocodeMatch> &matches, int delayMs = 0);
  static Answer status(mapservice::GeocodeStatus status, int delayMs = 0);
  static Answer noAnswer();
  static mapservice::GeocodeMatch match(const QString &formattedAddress, double latitude, double longitude);

  explicit ScriptedGeocoderBackend(QObject *parent = nullptr);

  void enqueue(const Answer &answer);
  // The answer for requests once the script has run out (ZERO_RESULTS unless set).
  void setFallback(const Answer &answer);

  void geocode(int requestId, const QString &address) override;

  QStringList addresses() const { return m_addresses; }
  QVector<int> requestIds() const { return m_requestIds; }
  int requestCount() const { return m_addresses.size(); }
  int remainingScript() const { return m_script.size(); }
  // Answers scheduled but not delivered yet.
  int pendingAnswers() const { return m_pending; }

private:
  QQueue<Answer> m_script;
  Answer m_fallback;
  QStringList m_addresses;
  QVector<int> m_requestIds;
  int m_pending = 0;
};

#endif
