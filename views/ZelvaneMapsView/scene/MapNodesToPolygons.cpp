#include "views/ZelvaneMapsView/scene/MapNodesToPolygons.h"

#include "dovrel/core/BoundingBox.h"
#include "dovrel/core/ColorProperty.h"
#include "dovrel/core/Graph.h"
#include "dovrel/core/LayoutProperty.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"

#include <map>
#include <string>

namespace dov {

bool ringContains(const std::vector<Coord> &ring, const Coord &point) {
  if (ring.empty()) {
    return false;
  }
  bool oddNodes = false;
  // The polygons keep their rings without a repeated closing vertex, so the closing edge is
  // tested like the others.
  Coord lastCoord = ring.back();
  for (const Coord &v : ring) {
    if (((v.y < point.y && lastCoord.y >= point.y) || (lastCoord.y < point.y && v.y >= point.y)) &&
        (v.x <= point.x || lastCoord.x <= point.x)) {
      const float xi = v.x + (point.y - v.y) / (lastCoord.y - v.y) * (lastCoord.x - v.x);
      if (xi < point.x) {
        oddNodes = !oddNodes;
      }
    }
    lastCoord = v;
  }
  return oddNodes;
}

void mapNodesToPolygons(Graph *graph, LayoutProperty *layout, GlComposite *polygonMap) {
  if (!graph || !layout || !polygonMap) {
    return;
  }
  const std::map<std::string, GlSimpleEntity *> entities = polygonMap->getGlEntities();
  auto *colors = graph->getProperty<ColorProperty>("viewColor");
  auto *borderColors = graph->getProperty<ColorProperty>("viewBorderColor");
  for (const node n : graph->nodes()) {
    const Coord nodePos = layout->getNodeValue(n);
    for (const auto &[name, entity] : entities) {
      auto *polygon = dynamic_cast<GlComplexPolygon *>(entity);
      if (!polygon || !entity->getBoundingBox().contains(nodePos)) {
        continue;
      }
      const std::vector<std::vector<Coord>> polygonSides = polygon->getPolygonSides();
      for (const std::vector<Coord> &polygonSide : polygonSides) {
        if (!ringContains(polygonSide, nodePos)) {
          continue;
        }
        BoundingBox firstRingBox;
        for (const Coord &vertex : polygonSides.front()) {
          firstRingBox.expand(vertex);
        }
        layout->setNodeValue(n, firstRingBox.center());
        if (colors && borderColors) {
          polygon->setFillColor(colors->getNodeValue(n));
          polygon->setOutlineColor(borderColors->getNodeValue(n));
        }
        break;
      }
    }
  }
}

} // namespace dov
