#ifndef ZELVANEMAPSVIEW_USABLELATLNG_H
#define ZELVANEMAPSVIEW_USABLELATLNG_H

#include <algorithm>
#include <cmath>

namespace dov {

// One rule for every latitude/longitude that enters the view (properties, geocoder answers, state
// records): a pair is usable when both are finite and |latitude| <= 90. Any other pair means "no
// coordinates", exactly like a missing one. Usable pairs are stored as read; where they are drawn
// or sent to the web map, latitudes are clamped to the Mercator limit and far-off longitudes are
// taken modulo 360.
inline bool isUsableLatLng(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90;
}

// The largest latitude the square Mercator map shows (degrees); the poles have no finite ordinate.
constexpr double kMercatorLatitudeLimit = 85.0511287798066;

// A usable latitude brought within +-kMercatorLatitudeLimit, for the map plane and the web map.
inline double clampToMercatorLatitude(double latitude) {
  return std::clamp(latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit);
}

// Longitudes the map plane and the web map take as they are: the world the map draws and one more
// turn on either side, where the map itself answers once it shows the antimeridian and where data
// counted from 0 to 360 degrees lies.
constexpr double kLongitudeReach = 540;

// A finite longitude beyond +-kLongitudeReach taken modulo 360 into [-180, 180), so that a far-off
// value never reaches the map plane or the web map (the map loops on one); one within is kept.
inline double wrapLongitude(double longitude) {
  if (std::fabs(longitude) <= kLongitudeReach) {
    return longitude;
  }
  const double wrapped = std::fmod(longitude + 180, 360);
  return (wrapped < 0 ? wrapped + 360 : wrapped) - 180;
}

} // namespace dov

#endif
