#include "support/ScriptedGeocoderBackend.h"

#include <QTimer>

using mapservice::GeocodeMatch;
using mapservice::GeocodeStatus;

ScriptedGeocoderBackend::Answer ScriptedGeocoderBackend::ok(const QVector<GeocodeMatch> &matches, int delayMs) {
  Answer answer;
  answer.status = GeocodeStatus::Ok;
  answer.matches = matches;
  answer.delayMs = delayMs;
  return answer;
}

ScriptedGeocoderBackend::Answer ScriptedGeocoderBackend::status(GeocodeStatus status, int delayMs) {
  Answer answer;
  answer.status = status;
  answer.delayMs = delayMs;
  return answer;
}

ScriptedGeocoderBackend::Answer ScriptedGeocoderBackend::noAnswer() {
  Answer answer;
  answer.neverAnswer = true;
  return answer;
}

GeocodeMatch ScriptedGeocoderBackend::match(const QString &formattedAddress, double latitude, double longitude) {
  GeocodeMatch match;
  match.formattedAddress = formattedAddress;
  match.latitude = latitude;
  match.longitude = longitude;
  return match;
}

ScriptedGeocoderBackend::ScriptedGeocoderBackend(QObject *parent) : GeocoderBackend(parent) {}

void ScriptedGeocoderBackend::enqueue(const Answer &answer) { m_script.enqueue(answer); }

void ScriptedGeocoderBackend::setFallback(const Answer &answer) { m_fallback = answer; }

void ScriptedGeocoderBackend::geocode(int requestId, const QString &address) {
  m_addresses << address;
  m_requestIds << requestId;
  const Answer answer = m_script.isEmpty() ? m_fallback : m_script.dequeue();
  if (answer.neverAnswer)
    return;
  ++m_pending;
  QTimer::singleShot(answer.delayMs, this, [this, requestId, answer] {
    --m_pending;
    emit answered(requestId, answer.status, answer.matches);
  });
}
