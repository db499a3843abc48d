/*
 * Creates the concrete renderer for a map style and hands its ownership to the caller.
 */
#include "mapservice/tiles/StyleRenderer.h"

#include "mapservice/tiles/HybridRenderer.h"
#include "mapservice/tiles/RoadMapRenderer.h"
#include "mapservice/tiles/SatelliteRenderer.h"
#include "mapservice/tiles/TerrainRenderer.h"

namespace mapservice {

std::unique_ptr<StyleRenderer> StyleRenderer::create(MapStyle style) {
  switch (style) {
  case MapStyle::Road: return std::make_unique<RoadMapRenderer>();
  case MapStyle::Terrain: return std::make_unique<TerrainRenderer>();
  case MapStyle::Satellite: return std::make_unique<SatelliteRenderer>();
  case MapStyle::Hybrid: return std::make_unique<HybridRenderer>();
  }
  // Reached only by a value outside the four cases, such as one cast from an integer; callers get
  // a road map instead of null.
  return std::make_unique<RoadMapRenderer>();
}

} // namespace mapservice
