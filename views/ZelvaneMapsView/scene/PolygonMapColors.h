#ifndef ZELVANEMAPSVIEW_POLYGONMAPCOLORS_H
#define ZELVANEMAPSVIEW_POLYGONMAPCOLORS_H

#include "dovrel/core/Color.h"

namespace dov {

// The colours every polygon of a freshly read polygon map starts with.
inline const Color kPolygonFillColor(0, 0, 0, 50);
inline const Color kPolygonOutlineColor(0, 0, 0, 255);

} // namespace dov

#endif
