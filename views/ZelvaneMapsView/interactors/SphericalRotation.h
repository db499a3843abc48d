#ifndef ZELVANEMAPSVIEW_SPHERICALROTATION_H
#define ZELVANEMAPSVIEW_SPHERICALROTATION_H

#include "dovrel/core/Coord.h"

// One rotation step of the camera about the scene origin, in spherical coordinates: c1 is the eye,
// c2 the point one up-vector above it. angle1 moves both polar angles (refused as a whole when
// either would come within 0.001 radian of a pole or pass it), angle2 turns both points about the
// z axis. Both points keep their distance from the origin and end on the azimuth of c2. Neither
// point may be the origin.
void trans(dov::Coord &c1, dov::Coord &c2, float angle1, float angle2);

#endif
