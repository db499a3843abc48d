/*
 * Maps each geocoding status to its upper-case text name.
 */
#include "mapservice/geocoder/GeocoderBackend.h"

namespace mapservice {

QString geocodeStatusName(GeocodeStatus status) {
  switch (status) {
  case GeocodeStatus::Ok:
    return QStringLiteral("OK");
  case GeocodeStatus::ZeroResults:
    return QStringLiteral("ZERO_RESULTS");
  case GeocodeStatus::OverQueryLimit:
    return QStringLiteral("OVER_QUERY_LIMIT");
  case GeocodeStatus::RequestDenied:
    return QStringLiteral("REQUEST_DENIED");
  case GeocodeStatus::InvalidRequest:
    return QStringLiteral("INVALID_REQUEST");
  case GeocodeStatus::UnknownError:
    return QStringLiteral("UNKNOWN_ERROR");
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; it then
  // reads as an unknown error.
  return QStringLiteral("UNKNOWN_ERROR");
}

} // namespace mapservice
