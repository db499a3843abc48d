#ifndef MAPSERVICE_GAZETTEERGEOCODER_H
#define MAPSERVICE_GAZETTEERGEOCODER_H

#include "mapservice/geocoder/AddressMatcher.h"
#include "mapservice/geocoder/GeocoderBackend.h"
#include "mapservice/geocoder/RequestRateLimiter.h"

#include <memory>

namespace mapservice {

class Gazetteer;

// The offline geocoder: looks addresses up in the gazetteer and answers on the event loop, never
// from inside geocode(), as an online service would.
//   OK              one or more matches, best first, at most maximumMatches()
//   ZERO_RESULTS    no place of that name (with those qualifiers)
//   INVALID_REQUEST an empty or blank address
//   OVER_QUERY_LIMIT more requests than the rate limit admits within its window
//   UNKNOWN_ERROR   the gazetteer could not be read
// The default rate limit, 50 requests per second, is far above what a person or the node-by-node
// geocoding run asks for (one request after the previous answer), and still stops a runaway loop.
class GazetteerGeocoder : public GeocoderBackend {
  Q_OBJECT
public:
  static constexpr int kDefaultMaximumMatches = 5;
  static constexpr int kDefaultRateLimit = 50;
  static constexpr int kDefaultRateWindowMs = 1000;

  // Uses the gazetteer built into the library.
  explicit GazetteerGeocoder(QObject *parent = nullptr);
  // Uses the given gazetteer; null makes every answer UNKNOWN_ERROR.
  explicit GazetteerGeocoder(std::shared_ptr<const Gazetteer> gazetteer, QObject *parent = nullptr);

  void geocode(int requestId, const QString &address) override;

  void setMaximumMatches(int count);
  int maximumMatches() const { return m_maximumMatches; }
  // At most maximumRequests within any windowMs; maximumRequests <= 0 lifts the limit.
  void setRateLimit(int maximumRequests, int windowMs);
  int rateLimit() const { return m_limiter.maximumRequests(); }
  int rateWindowMs() const { return m_limiter.windowMs(); }
  // Time between a request and its answer, to stand in for a remote service (0: next event loop turn).
  void setAnswerDelay(int ms);
  int answerDelay() const { return m_answerDelayMs; }

private:
  void answer(int requestId, const QString &address);
  void answerLater(int requestId, GeocodeStatus status);

  std::shared_ptr<const Gazetteer> m_gazetteer;
  std::unique_ptr<AddressMatcher> m_matcher;
  RequestRateLimiter m_limiter{kDefaultRateLimit, kDefaultRateWindowMs};
  int m_maximumMatches = kDefaultMaximumMatches;
  int m_answerDelayMs = 0;
};

} // namespace mapservice

#endif
