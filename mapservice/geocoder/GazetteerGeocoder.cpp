/*
 * Answers geocoding requests from the gazetteer through a timer: geocode() only schedules
 * answer(), which checks the request, runs AddressMatcher and emits answered() once with the same
 * request id.
 */
#include "mapservice/geocoder/GazetteerGeocoder.h"

#include "mapservice/geocoder/Gazetteer.h"

#include <QTimer>

#include <algorithm>

namespace mapservice {

GazetteerGeocoder::GazetteerGeocoder(QObject *parent) : GazetteerGeocoder(Gazetteer::builtIn(), parent) {}

GazetteerGeocoder::GazetteerGeocoder(std::shared_ptr<const Gazetteer> gazetteer, QObject *parent)
    : GeocoderBackend(parent), m_gazetteer(std::move(gazetteer)) {
  if (m_gazetteer)
    m_matcher = std::make_unique<AddressMatcher>(m_gazetteer);
}

void GazetteerGeocoder::geocode(int requestId, const QString &address) {
  // With this as the context object, a pending answer is dropped if the geocoder is destroyed
  // first.
  QTimer::singleShot(m_answerDelayMs, this, [this, requestId, address] { answer(requestId, address); });
}

void GazetteerGeocoder::answer(int requestId, const QString &address) {
  // Checked before the matcher, so a bad request is reported as such even without a gazetteer.
  if (address.size() > kMaximumAddressLength || address.trimmed().isEmpty()) {
    emit answered(requestId, GeocodeStatus::InvalidRequest, {});
    return;
  }
  if (!m_matcher) {
    emit answered(requestId, GeocodeStatus::UnknownError, {});
    return;
  }
  const QVector<GeocodeMatch> matches = m_matcher->match(address, m_maximumMatches);
  emit answered(requestId, matches.isEmpty() ? GeocodeStatus::ZeroResults : GeocodeStatus::Ok, matches);
}

// At least 1, since a limit of 0 would make found places look like ZERO_RESULTS.
void GazetteerGeocoder::setMaximumMatches(int count) { m_maximumMatches = std::max(count, 1); }

void GazetteerGeocoder::setAnswerDelay(int ms) { m_answerDelayMs = std::max(ms, 0); }

} // namespace mapservice
