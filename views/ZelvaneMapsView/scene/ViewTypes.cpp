/*
 * Converts between mode numbers and names through one list in which a name's position is its enum
 * value, so the list and the enum must be kept in the same order.
 */
#include "views/ZelvaneMapsView/scene/ViewTypes.h"

namespace dov {

const QStringList &ViewTypes::viewTypeNames() {
  static const QStringList names = {QStringLiteral("RoadMap"), QStringLiteral("Satellite"),
                                    QStringLiteral("Terrain"), QStringLiteral("Hybrid"),
                                    QStringLiteral("Polygon"), QStringLiteral("Globe")};
  return names;
}

QString ViewTypes::viewTypeName(int viewType) {
  const QStringList &names = viewTypeNames();
  // Negative and too large values both fall back to the first name: 5 gives "Globe", 6 gives
  // "RoadMap".
  return viewType >= 0 && viewType < names.size() ? names.at(viewType) : names.first();
}

bool ViewTypes::viewTypeFromName(const QString &name, ViewType &viewType) {
  const int index = viewTypeNames().indexOf(name);
  if (index < 0) {
    return false;
  }
  viewType = static_cast<ViewType>(index);
  return true;
}

bool ViewTypes::isWebMapType(ViewType viewType) {
  return viewType == ZelvaneRoadMap || viewType == ZelvaneSatellite || viewType == ZelvaneTerrain ||
         viewType == ZelvaneHybrid;
}

} // namespace dov
