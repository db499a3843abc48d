#ifndef ZELVANEMAPSVIEW_USABLELATLNG_H
#define ZELVANEMAPSVIEW_USABLELATLNG_H

namespace dov {

// One rule for every latitude/longitude that enters the view (properties, geocoder answers, state
// records): a pair is usable when both are finite and |latitude| <= 90. Any other pair means "no
// coordinates", exactly like a missing one.
bool isUsableLatLng(double latitude, double longitude);

// The largest latitude the square Mercator map shows (degrees); the poles have no finite ordinate.
constexpr double kMercatorLatitudeLimit = 85.0511287798066;

// A usable latitude brought within +-kMercatorLatitudeLimit, for the map plane and the web map.
double clampToMercatorLatitude(double latitude);

// A finite longitude outside [-180, 180] taken modulo 360 into [-180, 180), so that a far-off value
// never reaches the map plane or the web map; one inside is kept as it is.
double wrapLongitude(double longitude);

} // namespace dov

#endif
