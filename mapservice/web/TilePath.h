#ifndef MAPSERVICE_TILEPATH_H
#define MAPSERVICE_TILEPATH_H

#include "mapservice/tiles/TileSource.h"

#include <QString>
#include <optional>

namespace mapservice {

// Tile addresses on the service host: /tiles/<map type>/<z>/<x>/<y>.png, where the map type is the
// page's map type id (roadmap, satellite, terrain, hybrid).

// Leaflet's address template for the tile layer, with {style}, {z}, {x} and {y}.
QString tileUrlTemplate();
// The tile a path names, or nothing when the path is no valid tile address (unknown map type,
// zoom outside 0..20, x or y outside the world).
std::optional<TileKey> tileKeyFromPath(const QString &path);

} // namespace mapservice

#endif
