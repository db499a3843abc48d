/*
 * Flattens the map's complex polygons into one vector, then answers point queries in stages: grid
 * candidates are narrowed by each polygon's own box, and the survivors by their ring index. A
 * polygon's position in that vector is its number in the grid, in Match and in the accessors, so
 * the vector must keep its order.
 */
#include "views/ZelvaneMapsView/scene/PolygonMapIndex.h"

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"

namespace dov {

// The member polygons is declared before grid, so it is filled before boxesOf reads it; the
// declarations must keep that order.
PolygonMapIndex::PolygonMapIndex(const GlComposite &map)
    : polygons(indexedPolygons(map)), grid(boxesOf(polygons)) {}

std::vector<PolygonMapIndex::IndexedPolygon>
PolygonMapIndex::indexedPolygons(const GlComposite &map) {
  std::vector<IndexedPolygon> polygons;
  for (const auto &[name, entity] : map.getGlEntities()) {
    auto *polygon = dynamic_cast<GlComplexPolygon *>(entity);
    if (!polygon) {
      continue;
    }
    // PolygonRingIndex keeps a reference to these rings, so they must be the polygon's own
    // storage, not a local copy.
    const std::vector<std::vector<Coord>> &rings = polygon->getPolygonSides();
    BoundingBox firstRingBox;
    if (!rings.empty()) {
      for (const Coord &vertex : rings.front()) {
        firstRingBox.expand(vertex);
      }
    }
    polygons.push_back(
        {polygon, entity->getBoundingBox(), firstRingBox.center(), PolygonRingIndex(rings)});
  }
  return polygons;
}

std::vector<BoundingBox> PolygonMapIndex::boxesOf(const std::vector<IndexedPolygon> &polygons) {
  std::vector<BoundingBox> boxes;
  boxes.reserve(polygons.size());
  for (const IndexedPolygon &polygon : polygons) {
    boxes.push_back(polygon.box);
  }
  return boxes;
}

void PolygonMapIndex::matchesAt(const Coord &point, std::vector<Match> &matches) const {
  for (const std::uint32_t index : grid.candidates(point)) {
    const IndexedPolygon &candidate = polygons[index];
    if (!candidate.box.contains(point)) {
      continue;
    }
    const int ring = candidate.rings.firstRingContaining(point);
    // Ring 0 is a hit; only -1 means none.
    if (ring >= 0) {
      matches.push_back({index, ring});
    }
  }
}

} // namespace dov
