/*
 * Walks a polygon map from its entities down to their rings and aborts at the first broken rule,
 * which the fuzzer then records as a crash.
 */
#include "fuzz/polygonfiles/PolygonMapChecks.h"

#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"

#include <cstdlib>
#include <memory>

namespace {

void checkPolygon(dov::GlComplexPolygon &polygon) {
  for (const dov::GlComplexPolygon::Ring &ring : polygon.getPolygonSides())
    if (ring.size() < 3)
      std::abort();
  const dov::BoundingBox box = polygon.getBoundingBox();
  const dov::Coord centre = box.center();
  // The answers are dropped because no expected value is known here; the calls only have to
  // return.
  polygon.contains(centre.x, centre.y);
  polygon.contains(box[0].x, box[0].y);
  polygon.contains(box[1].x, box[1].y);
  if (!polygon.getPolygonSides().empty())
    for (const dov::Coord &vertex : polygon.getPolygonSides().front())
      polygon.contains(vertex.x, vertex.y);
}

} // namespace

void checkPolygonMap(dov::GlComposite *map, const QString &errorText) {
  // Taken over before the first check, so the early return and the normal end both free the map.
  const std::unique_ptr<dov::GlComposite> owned(map);
  if (!map) {
    if (errorText.isEmpty())
      std::abort();
    return;
  }
  for (const auto &entry : map->getGlEntities()) {
    auto *polygon = dynamic_cast<dov::GlComplexPolygon *>(entry.second);
    if (!polygon || entry.first.empty())
      std::abort();
    checkPolygon(*polygon);
  }
}
