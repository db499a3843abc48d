/*
 * Checks coordinate pairs and brings single values into range.
 */
#include "views/ZelvaneMapsView/scene/UsableLatLng.h"

#include <algorithm>
#include <cmath>

namespace dov {

bool isUsableLatLng(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90;
}

double clampToMercatorLatitude(double latitude) {
  return std::clamp(latitude, -kMercatorLatitudeLimit, kMercatorLatitudeLimit);
}

double wrapLongitude(double longitude) {
  if (std::fabs(longitude) <= 180) {
    return longitude;
  }
  // fmod keeps the sign of its first argument: -190 gives -10, raised to 350 and then shifted to
  // 170, while 190 gives 10 and then -170.
  const double wrapped = std::fmod(longitude + 180, 360);
  return (wrapped < 0 ? wrapped + 360 : wrapped) - 180;
}

} // namespace dov
