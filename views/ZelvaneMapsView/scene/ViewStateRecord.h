#ifndef ZELVANEMAPSVIEW_VIEWSTATERECORD_H
#define ZELVANEMAPSVIEW_VIEWSTATERECORD_H

#include "dovrel/core/Color.h"
#include "dovrel/core/DataSet.h"
#include "views/ZelvaneMapsView/scene/ViewTypes.h"

#include <map>
#include <optional>
#include <string>

namespace dov {

// The geographic view's state record as the view's setState takes it: each key read with the type
// the view's state() writes, absent when the record lacks it or holds another type there.
struct ViewStateRecord {
  static constexpr const char *configurationKey = "configurationWidget";
  static constexpr const char *viewTypeKey = "viewType";
  static constexpr const char *polygonsKey = "polygons";
  static constexpr const char *camerasKey = "cameras";
  // Keys of one polygon's record under "polygons".
  static constexpr const char *fillColorKey = "color";
  static constexpr const char *outlineColorKey = "outlineColor";

  struct PolygonColors {
    Color fill;
    Color outline;
  };

  // The options panel's record.
  std::optional<DataSet> configuration;
  // A stored value that is no mode reads as the road map, as the view would show it.
  std::optional<ViewTypes::ViewType> viewType;
  // By polygon name, byte for byte. A polygon's record with only the fill colour gives the outline
  // that colour too; one with neither gives opaque black to both. Names whose value is no record
  // are left out.
  std::optional<std::map<std::string, PolygonColors>> polygonColors;
  // The OpenGL scene's cameras, in the scene's own text.
  std::optional<std::string> cameras;

  static ViewStateRecord read(const DataSet &record);
};

} // namespace dov

#endif
