#ifndef TESTS_ZMV_SCENE_REFERENCEMAPTOPOLYGON_H
#define TESTS_ZMV_SCENE_REFERENCEMAPTOPOLYGON_H

// Map-to-polygon as it was first written: every node against every polygon's reported box and
// then every ring's crossing test, in turn. The reference the indexed map-to-polygon must match
// for every point, first matching ring included (tst_MapToPolygonIndex), and the speed it is
// measured against (bench_map_to_polygon).

#include "dovrel/core/BoundingBox.h"
#include "dovrel/core/ColorProperty.h"
#include "dovrel/core/Graph.h"
#include "dovrel/core/LayoutProperty.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace reference {

inline bool ringContains(const std::vector<dov::Coord> &ring, const dov::Coord &point) {
  if (ring.empty()) {
    return false;
  }
  bool oddNodes = false;
  dov::Coord lastCoord = ring.back();
  for (const dov::Coord &v : ring) {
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

// The polygons holding `point`, in name order, each as (name order among the map's complex
// polygons, first ring holding the point).
inline std::vector<std::pair<unsigned, int>> matchesAt(const dov::GlComposite &map,
                                                       const dov::Coord &point) {
  std::vector<std::pair<unsigned, int>> matches;
  unsigned polygonIndex = 0;
  for (const auto &[name, entity] : map.getGlEntities()) {
    auto *polygon = dynamic_cast<dov::GlComplexPolygon *>(entity);
    if (!polygon) {
      continue;
    }
    if (entity->getBoundingBox().contains(point)) {
      const std::vector<std::vector<dov::Coord>> &rings = polygon->getPolygonSides();
      for (std::size_t ring = 0; ring < rings.size(); ++ring) {
        if (ringContains(rings[ring], point)) {
          matches.emplace_back(polygonIndex, static_cast<int>(ring));
          break;
        }
      }
    }
    ++polygonIndex;
  }
  return matches;
}

inline void mapNodesToPolygons(dov::Graph *graph, dov::LayoutProperty *layout,
                               dov::GlComposite *polygonMap) {
  if (!graph || !layout || !polygonMap) {
    return;
  }
  const std::map<std::string, dov::GlSimpleEntity *> entities = polygonMap->getGlEntities();
  auto *colors = graph->getProperty<dov::ColorProperty>("viewColor");
  auto *borderColors = graph->getProperty<dov::ColorProperty>("viewBorderColor");
  for (const dov::node n : graph->nodes()) {
    const dov::Coord nodePos = layout->getNodeValue(n);
    for (const auto &[name, entity] : entities) {
      auto *polygon = dynamic_cast<dov::GlComplexPolygon *>(entity);
      if (!polygon || !entity->getBoundingBox().contains(nodePos)) {
        continue;
      }
      const std::vector<std::vector<dov::Coord>> polygonSides = polygon->getPolygonSides();
      for (const std::vector<dov::Coord> &polygonSide : polygonSides) {
        if (!ringContains(polygonSide, nodePos)) {
          continue;
        }
        dov::BoundingBox firstRingBox;
        for (const dov::Coord &vertex : polygonSides.front()) {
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

} // namespace reference

#endif
