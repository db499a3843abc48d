#ifndef MAPSERVICE_GAZETTEERGEOCODER_H
#define MAPSERVICE_GAZETTEERGEOCODER_H

#include "mapservice/geocoder/AddressMatcher.h"
#include "mapservice/geocoder/GeocoderBackend.h"

#include <memory>

namespace mapservice {

class Gazetteer;

// The offline geocoder: looks addresses up in the gazetteer and answers on the event loop, never
// from inside geocode(), as an online service would.
//   OK              one or more matches, best first, at most maximumMatches()
//   ZERO_RESULTS    no place of that name (with those qualifiers)
//   INVALID_REQUEST an empty or blank address, or one longer than kMaximumAddressLength
//   UNKNOWN_ERROR   the gazetteer could not be read
// It has no request quota: nothing is paid for, and a run over many addresses must not be made to
// wait (tests script refusals with a backend of their own).
class GazetteerGeocoder : public GeocoderBackend {
  Q_OBJECT
public:
  static constexpr int kDefaultMaximumMatches = 5;
  // In characters (UTF-16 code units): far above any postal address, and short enough that no
  // text pasted by mistake keeps the reader busy.
  static constexpr int kMaximumAddressLength = 1024;

  // Uses the gazetteer built into the library.
  explicit GazetteerGeocoder(QObject *parent = nullptr);
  // Uses the given gazetteer; null makes every answer UNKNOWN_ERROR.
  explicit GazetteerGeocoder(std::shared_ptr<const Gazetteer> gazetteer, QObject *parent = nullptr);

  void geocode(int requestId, const QString &address) override;

  void setMaximumMatches(int count);
  int maximumMatches() const { return m_maximumMatches; }
  // Time between a request and its answer, to stand in for a remote service (0: next event loop turn).
  void setAnswerDelay(int ms);
  int answerDelay() const { return m_answerDelayMs; }

private:
  void answer(int requestId, const QString &address);

  std::shared_ptr<const Gazetteer> m_gazetteer;
  std::unique_ptr<AddressMatcher> m_matcher;
  int m_maximumMatches = kDefaultMaximumMatches;
  int m_answerDelayMs = 0;
};

} // namespace mapservice

#endif
