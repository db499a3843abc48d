#ifndef ZELVANEMAPSVIEW_VIEWTYPES_H
#define ZELVANEMAPSVIEW_VIEWTYPES_H

#include <QString>
#include <QStringList>

namespace dov {

// The display modes of the geographic view. The view class derives from this holder so that the
// modes read as ZelvaneMapsView::ViewType and ZelvaneMapsView::Polygon; the values are those the
// saved state stores.
class ViewTypes {
public:
  enum ViewType {
    ZelvaneRoadMap = 0,
    ZelvaneSatellite = 1,
    ZelvaneTerrain = 2,
    ZelvaneHybrid = 3,
    Polygon = 4,
    Globe = 5
  };

  // The names the mode combo box lists, in the order of the values.
  static const QStringList &viewTypeNames();
  // The name of a mode; any value that is no mode names the road map.
  static QString viewTypeName(int viewType);
  // The mode of that exact (case-sensitive) name; false, `viewType` untouched, for another name.
  static bool viewTypeFromName(const QString &name, ViewType &viewType);
  // The four modes drawn over the web map.
  static bool isWebMapType(ViewType viewType);
};

} // namespace dov

#endif
