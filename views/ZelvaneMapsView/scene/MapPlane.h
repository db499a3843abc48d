#ifndef ZELVANEMAPSVIEW_MAPPLANE_H
#define ZELVANEMAPSVIEW_MAPPLANE_H

#include "dovrel/core/Coord.h"

namespace dov {

// The map plane, where the web-map and polygon modes place nodes and polygons: a point of latitude
// phi and longitude lambda (degrees) lies at x = 2 lambda, y = latitudeToMercator(2 phi), z = 0.
// One plane unit has the same length along x and y; longitude 180 is at x = 360.

// Mercator ordinate of a doubled latitude: +-0.5 ln((1 + s) / (1 - s)) * 360 / pi with
// s = sin(|v| pi / 360), of the sign of v. Infinite at |v| = 180 (the poles).
double latitudeToMercator(double v);
// Its inverse for |v| < 180: atan(sinh(m pi / 360)) / pi * 360, a doubled latitude.
double mercatorToLatitude(double m);

// The plane point of a usable latitude/longitude in degrees (UsableLatLng.h), within reach of the
// world the web map shows: the latitude clamped to the Mercator limit, a far-off longitude taken
// modulo 360.
Coord mapPlanePoint(double latitude, double longitude);

} // namespace dov

#endif
