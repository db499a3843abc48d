/*
 * Reads a saved state key by key into optional fields, so a key that cannot be read leaves its own
 * field empty and the rest are still read.
 */
#include "views/ZelvaneMapsView/scene/ViewStateRecord.h"

namespace dov {

namespace {

std::map<std::string, ViewStateRecord::PolygonColors> readPolygonColors(const DataSet &polygons) {
  std::map<std::string, ViewStateRecord::PolygonColors> colors;
  for (const std::string &name : polygons.keys()) {
    DataSet entry;
    if (!polygons.get(name, entry)) {
      continue;
    }
    // One variable serves both reads: if the outline read does not change it, it still holds the
    // fill colour.
    Color color(0, 0, 0, 255);
    entry.get(ViewStateRecord::fillColorKey, color);
    const Color fill = color;
    entry.get(ViewStateRecord::outlineColorKey, color);
    colors[name] = {fill, color};
  }
  return colors;
}

} // namespace

ViewStateRecord ViewStateRecord::read(const DataSet &record) {
  ViewStateRecord read;
  DataSet nested;
  if (record.get(configurationKey, nested)) {
    read.configuration = nested;
  }
  int viewType = 0;
  if (record.get(viewTypeKey, viewType)) {
    ViewTypes::ViewType mode = ViewTypes::ZelvaneRoadMap;
    // Going through the name keeps an unchecked number from being cast to the enum: 7 is named
    // "RoadMap", which gives mode 0.
    ViewTypes::viewTypeFromName(ViewTypes::viewTypeName(viewType), mode);
    read.viewType = mode;
  }
  if (record.get(polygonsKey, nested)) {
    read.polygonColors = readPolygonColors(nested);
  }
  std::string cameras;
  if (record.get(camerasKey, cameras)) {
    read.cameras = cameras;
  }
  return read;
}

} // namespace dov
