/*
 * Turns each ring into a prepared polygon without holes and files it in an STR tree under its ring
 * index. A lookup takes candidates from the tree by envelope, then tests them exactly in ring
 * order. Lookups share one GEOS context and one candidate buffer, so calls on the same object must
 * not overlap.
 */
#include "GeosRingLookup.h"

#include <algorithm>
#include <cstdint>

GeosRingLookup::GeosRingLookup(const std::vector<std::vector<dov::Coord>> &rings)
    : context(GEOS_init_r()), tree(GEOSSTRtree_create_r(context, 10)) {
  for (const std::vector<dov::Coord> &ring : rings) {
    // Closed, as GEOS wants its rings.
    const unsigned size = static_cast<unsigned>(ring.size()) + 1;
    GEOSCoordSequence *sequence = GEOSCoordSeq_create_r(context, size, 2);
    for (unsigned i = 0; i < size; ++i) {
      // The modulo repeats the first vertex at the end: a triangle gives indices 0, 1, 2, 0.
      const dov::Coord &vertex = ring[i % ring.size()];
      GEOSCoordSeq_setXY_r(context, sequence, i, vertex.x, vertex.y);
    }
    // The ring takes over the sequence and the polygon the ring, so only polygons are freed later.
    GEOSGeometry *shell = GEOSGeom_createLinearRing_r(context, sequence);
    polygons.push_back(GEOSGeom_createPolygon_r(context, shell, nullptr, 0));
    prepared.push_back(GEOSPrepare_r(context, polygons.back()));
    GEOSSTRtree_insert_r(context, tree, polygons.back(),
                         reinterpret_cast<void *>(std::intptr_t(polygons.size() - 1)));
  }
}

GeosRingLookup::~GeosRingLookup() {
  // Prepared geometries refer to their polygons and go before them; the context serves every call
  // and goes last.
  GEOSSTRtree_destroy_r(context, tree);
  for (const GEOSPreparedGeometry *geometry : prepared) {
    GEOSPreparedGeom_destroy_r(context, geometry);
  }
  for (GEOSGeometry *geometry : polygons) {
    GEOSGeom_destroy_r(context, geometry);
  }
  GEOS_finish_r(context);
}

int GeosRingLookup::firstRingContaining(const dov::Coord &point) {
  GEOSGeometry *at = GEOSGeom_createPointFromXY_r(context, point.x, point.y);
  candidates.clear();
  GEOSSTRtree_query_r(
      context, tree, at,
      [](void *item, void *found) {
        static_cast<std::vector<int> *>(found)->push_back(
            static_cast<int>(reinterpret_cast<std::intptr_t>(item)));
      },
      &candidates);
  // The tree promises no order; sorted, the first hit is the lowest index.
  std::sort(candidates.begin(), candidates.end());
  int first = -1;
  for (const int ring : candidates) {
    if (GEOSPreparedContains_r(context, prepared[std::size_t(ring)], at) == 1) {
      first = ring;
      break;
    }
  }
  GEOSGeom_destroy_r(context, at);
  return first;
}
