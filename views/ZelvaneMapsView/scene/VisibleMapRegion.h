#ifndef ZELVANEMAPSVIEW_VISIBLEMAPREGION_H
#define ZELVANEMAPSVIEW_VISIBLEMAPREGION_H

#include "dovrel/core/BoundingBox.h"

namespace dov {

class ZelvaneMaps;

// The region a web map of width x height pixels shows, as five answers of the map, and the box of
// the map plane that a camera fitted to it must show for the OpenGL scene to lie exactly over the
// map.
class VisibleMapRegion {
public:
  VisibleMapRegion(int width, int height, float p0x, float p180x, double centerLongitude,
                   double topLatitude, double bottomLatitude);

  // Asks the map: the pixel x of latitude/longitude (0, 0) and of (180, 180), the longitude at the
  // centre pixel (width / 2, height / 2, truncated), the latitudes at the corners (0, 0) and
  // (width, height).
  static VisibleMapRegion query(ZelvaneMaps *map, int width, int height);

  // The centre pixel the map is asked about.
  static int centerPixel(int length) { return static_cast<int>(0.5 * length); }

  // Span of longitude shown, in degrees: width / (p180x - p0x) * 180.
  float mapWidth() const;
  // Map-plane x at the exact centre of the view.
  float middleLongitude() const;

  // Box centred on the view's centre, mapWidth plane units wide (half the plane width shown, as
  // the plane doubles longitudes) and exactly as high as the map shown, so that a fit of it to a
  // viewport of this aspect ratio is decided by its height; it ends at the Mercator limit. Invalid
  // when the map gave no usable answer (p180x equal to p0x, as when the page is not running, or a
  // number that is not finite).
  BoundingBox mapPlaneBox() const;

private:
  int width;
  int height;
  float p0x;
  float p180x;
  double centerLongitude;
  double topLatitude;
  double bottomLatitude;
};

} // namespace dov

#endif
