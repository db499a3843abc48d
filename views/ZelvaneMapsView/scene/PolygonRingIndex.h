#ifndef ZELVANEMAPSVIEW_POLYGONRINGINDEX_H
#define ZELVANEMAPSVIEW_POLYGONRINGINDEX_H

#include "dovrel/core/Coord.h"
#include "views/ZelvaneMapsView/scene/RingCrossing.h"

#include <cstdint>
#include <vector>

namespace dov {

// The rings of one polygon, indexed for the crossing test (ringContains, MapNodesToPolygons.h).
// The plane is cut into horizontal bands; each band keeps, ring by ring in ring order, the edges
// that reach into it, with their horizontal extent. A point meets only the edges of its band, and
// of those only the rings whose edges there lie on both sides of it: every edge crossing the
// point's line is in its band, and a ring whose band edges all lie left of the point (with room for
// the rounding of the crossing) is crossed an even number of times. The answer is thus the scan's
// own, bit for bit. Rings with points that are not finite or so large that the test's arithmetic
// could overflow are scanned instead, and so are such points.
class PolygonRingIndex {
public:
  explicit PolygonRingIndex(const std::vector<std::vector<Coord>> &rings);

  // The index of the first ring, in ring order, whose crossing test holds `point`; -1 for none.
  // The rings given to the constructor must still exist unchanged.
  int firstRingContaining(const Coord &point) const;

private:
  // The edges of one ring within one band.
  struct RingRun {
    int ring;
    float left;   // no edge of the run lies left of it
    double right; // every crossing of an edge of the run lies left of it
    std::uint32_t firstEdge;
    std::uint32_t endEdge;
  };

  // Beyond this the test's differences and products could overflow.
  static constexpr float kLargestCoordinate = 1e30f;

  static bool indexable(const Coord &point);
  void build(const std::vector<RingEdge> &edges, const std::vector<int> &edgeRings);
  void chooseBands(const std::vector<RingEdge> &edges);
  int bandOf(float y) const;
  int scanFirstRingContaining(const Coord &point) const;

  const std::vector<std::vector<Coord>> &rings;
  bool indexed = false;
  double bottom = 0;
  double bandsPerUnit = 0;
  int bandCount = 1;
  std::vector<std::uint32_t> bandFirstRun; // bandCount + 1 offsets into runs
  std::vector<RingRun> runs;
  std::vector<RingEdge> runEdges;
};

} // namespace dov

#endif
