#include "mapservice/tiles/TileAttribution.h"

namespace mapservice {

QString tileAttribution() {
  return QStringLiteral("Places \u00a9 GeoNames (CC BY 4.0) \u00b7 Outlines: Natural Earth \u00b7 "
                        "Imagery and relief: NASA Blue Marble, SRTM");
}

} // namespace mapservice
