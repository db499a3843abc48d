#ifndef ZELVANEMAPSVIEW_GLOBECOORDINATES_H
#define ZELVANEMAPSVIEW_GLOBECOORDINATES_H

#include <vector>

#include "dovrel/core/Coord.h"

namespace dov {

// The globe: a sphere centred at the origin, its z axis through the north pole, x towards latitude
// 0 / longitude 0 and y towards latitude 0 / longitude 90 east (the planisphere texture is wrapped
// the same way). Nodes lie on its surface; edges arc above it through bends at a higher radius.
constexpr float kGlobeRadius = 50;
constexpr float kGlobeArcRadius = 75;

// Latitude and longitude in radians, single precision, as the globe computes with them.
struct GlobeAngles {
  float latitude = 0;
  float longitude = 0;
};

// The angles of a latitude and longitude in degrees.
GlobeAngles globeAngles(double latitude, double longitude);
// The point at that latitude and longitude, `radius` from the centre.
Coord globePoint(const GlobeAngles &angles, float radius);
Coord globePoint(double latitude, double longitude, float radius);
// The two bends of the arc from a to b, at one and two thirds of the way in latitude and longitude,
// lifted to the arc radius. The arc takes the short way: b's longitude is first brought within
// half a turn of a's, so that an edge across longitude 180 stays over the ocean it crosses.
std::vector<Coord> globeArcBends(const GlobeAngles &a, const GlobeAngles &b);

// Of coord = (longitude, latitude) in radians: theta, the longitude (increased by 2 pi beyond pi),
// and phi, the angle from the north pole.
void getAngle(const Coord &coord, float &theta, float &phi);

} // namespace dov

#endif
