#include "views/ZelvaneMapsView/webmap/CoordinateText.h"

namespace dov {

QString coordinateText(double value) {
  // QString::number never consults QLocale or the C library's locale.
  return QString::number(value, 'g', 6);
}

} // namespace dov
