#ifndef BENCH_VIEWS_SCENE_GEOSRINGLOOKUP_H
#define BENCH_VIEWS_SCENE_GEOSRINGLOOKUP_H

#include "dovrel/core/Coord.h"

#include <geos_c.h>

#include <vector>

// The question map-to-polygon asks of one polygon, answered by GEOS the way its users answer it
// fast: every ring a prepared polygon, their envelopes in an STR tree, and for a point the first
// ring, in ring order, among the tree's candidates that contains it.
class GeosRingLookup {
public:
  explicit GeosRingLookup(const std::vector<std::vector<dov::Coord>> &rings);
  ~GeosRingLookup();
  GeosRingLookup(const GeosRingLookup &) = delete;
  GeosRingLookup &operator=(const GeosRingLookup &) = delete;

  // The index of the first ring containing the point; -1 for none.
  int firstRingContaining(const dov::Coord &point);

private:
  GEOSContextHandle_t context;
  std::vector<GEOSGeometry *> polygons;
  std::vector<const GEOSPreparedGeometry *> prepared;
  GEOSSTRtree *tree;
  std::vector<int> candidates;
};

#endif
