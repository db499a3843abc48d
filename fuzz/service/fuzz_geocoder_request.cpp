// Any address the page sends to the geocoder bridge is answered exactly once, later, from the
// built-in gazetteer: a known status, matches only with OK, at most the maximum asked for, each
// with an address and finite coordinates.

#include "fuzz/support/FuzzApplication.h"
#include "mapservice/geocoder/GazetteerGeocoder.h"
#include "mapservice/web/GeocoderBridge.h"

#include <QStringList>
#include <QVariantMap>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kAnswerTimeoutMs = 5000;

struct Geocoding {
  mapservice::GazetteerGeocoder backend;
  // Declared after the backend because it takes the backend's address: members are built in this
  // order and destroyed in reverse.
  mapservice::GeocoderBridge bridge{&backend};
};

Geocoding &geocoding() {
  FuzzApplication::ensureCore();
  // Built only once the application object exists, and never deleted, so no Qt object is torn down
  // during static destruction at exit.
  static Geocoding *instance = new Geocoding;
  return *instance;
}

void checkAnswer(const QString &status, const QVariantList &matches, int maximum) {
  static const QStringList statuses = {
      QStringLiteral("OK"),           QStringLiteral("ZERO_RESULTS"),
      QStringLiteral("OVER_QUERY_LIMIT"), QStringLiteral("REQUEST_DENIED"),
      QStringLiteral("INVALID_REQUEST"),  QStringLiteral("UNKNOWN_ERROR"),
      QStringLiteral("ERROR")};
  // The equality rejects both mismatches: OK without matches compares true with true, and
  // ZERO_RESULTS with one match compares false with false.
  if (!statuses.contains(status) || (status == QLatin1String("OK")) == matches.isEmpty() ||
      matches.size() > maximum)
    std::abort();
  for (const QVariant &entry : matches) {
    const QVariantMap match = entry.toMap();
    if (match.value(QStringLiteral("formattedAddress")).toString().isEmpty() ||
        !std::isfinite(match.value(QStringLiteral("latitude")).toDouble()) ||
        !std::isfinite(match.value(QStringLiteral("longitude")).toDouble()))
      std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  Geocoding &g = geocoding();
  const QString address =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<int>(size));
  int answers = 0;
  int expectedId = -1;
  // The lambda reads `expectedId` by reference, so it sees the id assigned after the connection is
  // made.
  const QMetaObject::Connection connection = QObject::connect(
      &g.bridge, &mapservice::GeocoderBridge::answered,
      [&](int requestId, const QString &status, const QVariantList &matches) {
        if (requestId != expectedId)
          std::abort();
        ++answers;
        checkAnswer(status, matches, g.backend.maximumMatches());
      });
  expectedId = g.bridge.geocode(address);
  if (answers != 0)
    std::abort(); // never from inside the request
  if (!FuzzApplication::processUntil([&answers] { return answers > 0; }, kAnswerTimeoutMs)) {
    std::fprintf(stderr, "no geocoder answer within %d ms\n", kAnswerTimeoutMs);
    std::abort();
  }
  // The wait ends at the first answer; delivering what is still queued lets a second one raise the
  // count to 2 and fail the check below.
  FuzzApplication::processPending();
  // The bridge outlives this call but the captured locals do not: left connected, the lambda would
  // run on dead variables at the next input's answer.
  QObject::disconnect(connection);
  if (answers != 1)
    std::abort();
  return 0;
}
