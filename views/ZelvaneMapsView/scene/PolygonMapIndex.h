#ifndef ZELVANEMAPSVIEW_POLYGONMAPINDEX_H
#define ZELVANEMAPSVIEW_POLYGONMAPINDEX_H

#include "dovrel/core/BoundingBox.h"
#include "dovrel/core/Coord.h"
#include "views/ZelvaneMapsView/scene/BoxGrid.h"
#include "views/ZelvaneMapsView/scene/PolygonRingIndex.h"

#include <cstdint>
#include <vector>

namespace dov {

class GlComplexPolygon;
class GlComposite;

// The complex polygons of a polygon map, in name order, indexed for map-to-polygon: which of them
// hold a point, each by the box the polygon reports (BoundingBox::contains) and then by the first
// of its rings whose crossing test holds it. The answers are those of testing every polygon and
// every ring in turn. The map and its polygons must outlive the index, unchanged; it may be asked
// from several threads at once.
class PolygonMapIndex {
public:
  explicit PolygonMapIndex(const GlComposite &map);

  struct Match {
    std::uint32_t polygon; // in name order
    int ring;
  };

  // Appends the polygons holding `point` to `matches`, in name order.
  void matchesAt(const Coord &point, std::vector<Match> &matches) const;

  std::size_t polygonCount() const { return polygons.size(); }
  GlComplexPolygon *polygon(std::uint32_t index) const { return polygons[index].polygon; }
  // The centre of the box of the polygon's first ring, where map-to-polygon puts its nodes.
  const Coord &firstRingCentre(std::uint32_t index) const {
    return polygons[index].firstRingCentre;
  }

private:
  struct IndexedPolygon {
    GlComplexPolygon *polygon;
    BoundingBox box;
    Coord firstRingCentre;
    PolygonRingIndex rings;
  };

  static std::vector<IndexedPolygon> indexedPolygons(const GlComposite &map);
  static std::vector<BoundingBox> boxesOf(const std::vector<IndexedPolygon> &polygons);

  std::vector<IndexedPolygon> polygons;
  BoxGrid grid;
};

} // namespace dov

#endif
