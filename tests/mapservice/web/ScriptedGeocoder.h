#ifndef TESTS_MAPSERVICE_WEB_SCRIPTEDGEOCODER_H
#define TESTS_MAPSERVICE_WEB_SCRIPTEDGEOCODER_H

#include "mapservice/geocoder/GeocoderBackend.h"

#include <QHash>
#include <QStringList>

// Answers each address as scripted (ZERO_RESULTS when unscripted), from the event loop, and records
// the addresses exactly as received.
class ScriptedGeocoder : public mapservice::GeocoderBackend {
  Q_OBJECT
public:
  using GeocoderBackend::GeocoderBackend;

  struct Answer {
    mapservice::GeocodeStatus status = mapservice::GeocodeStatus::ZeroResults;
    QVector<mapservice::GeocodeMatch> matches;
  };

  void script(const QString &address, const Answer &answer) { m_answers.insert(address, answer); }
  void geocode(int requestId, const QString &address) override;

  QStringList received;

private:
  QHash<QString, Answer> m_answers;
};

#endif
