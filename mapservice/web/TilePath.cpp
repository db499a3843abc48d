/*
 * Builds the address template from which the page asks for tiles, and turns a requested path back
 * into a tile key. The shape of the path is checked first, then map type and zoom, then x and y,
 * whose range depends on the zoom. The first check that fails ends it without a key.
 */
#include "mapservice/web/TilePath.h"

#include "mapservice/web/MapService.h"

#include <QStringList>
#include <array>
#include <utility>

namespace mapservice {
namespace {

constexpr int kMaxZoom = 20;

const std::array<std::pair<MapStyle, const char *>, 4> kMapTypeIds{{
    {MapStyle::Road, "roadmap"},
    {MapStyle::Satellite, "satellite"},
    {MapStyle::Terrain, "terrain"},
    {MapStyle::Hybrid, "hybrid"},
}};

std::optional<MapStyle> styleOf(const QString &mapTypeId) {
  for (const auto &entry : kMapTypeIds) {
    if (mapTypeId == QLatin1String(entry.second)) {
      return entry.first;
    }
  }
  return std::nullopt;
}

std::optional<int> numberIn(const QString &text, int lowest, int highest) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  // toInt() accepts a leading plus, so "+3" has to be refused separately.
  if (!ok || value < lowest || value > highest || text.startsWith(QLatin1Char('+'))) {
    return std::nullopt;
  }
  return value;
}

} // namespace

QString tileUrlTemplate() {
  return pageBaseUrl().toString() + QStringLiteral("tiles/{style}/{z}/{x}/{y}.png");
}

std::optional<TileKey> tileKeyFromPath(const QString &path) {
  const QStringList parts = path.split(QLatin1Char('/'));
  // "", "tiles", style, z, x, "y.png"
  if (parts.size() != 6 || !parts[0].isEmpty() || parts[1] != QLatin1String("tiles") ||
      !parts[5].endsWith(QLatin1String(".png"))) {
    return std::nullopt;
  }
  const std::optional<MapStyle> style = styleOf(parts[2]);
  const std::optional<int> zoom = numberIn(parts[3], 0, kMaxZoom);
  if (!style || !zoom) {
    return std::nullopt;
  }
  // Zoom 3 has 8 tiles a side, so last is 7 and x = 8 is refused. The zoom check comes first
  // because it bounds the shift.
  const int last = (1 << *zoom) - 1;
  const std::optional<int> x = numberIn(parts[4], 0, last);
  const std::optional<int> y = numberIn(parts[5].chopped(4), 0, last);
  if (!x || !y) {
    return std::nullopt;
  }
  TileKey key;
  key.style = *style;
  key.zoom = *zoom;
  key.x = *x;
  key.y = *y;
  return key;
}

} // namespace mapservice
