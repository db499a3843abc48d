/*
 * Converts between doubled latitudes and Mercator ordinates, and places points on the map plane
 * with both coordinates doubled.
 */
#include "views/ZelvaneMapsView/scene/MapPlane.h"

#include <cmath>

#include "views/ZelvaneMapsView/scene/UsableLatLng.h"

namespace dov {

namespace {
constexpr double kPi = 3.141592653589793;
} // namespace

// For v = 90, latitude 45, s is about 0.707 and the ordinate about 101.
double latitudeToMercator(double v) {
  const double s = std::sin(std::fabs(v) * kPi / 360);
  const double m = 0.5 * std::log((1 + s) / (1 - s)) * 360 / kPi;
  return v < 0 ? -m : m;
}

double mercatorToLatitude(double m) { return std::atan(std::sinh(m / 360 * kPi)) / kPi * 360; }

Coord mapPlanePoint(double latitude, double longitude) {
  return Coord(static_cast<float>(2 * wrapLongitude(longitude)),
               static_cast<float>(latitudeToMercator(2 * clampToMercatorLatitude(latitude))), 0);
}

} // namespace dov
