#ifndef MAPSERVICE_TILEATTRIBUTION_H
#define MAPSERVICE_TILEATTRIBUTION_H

#include <QString>

namespace mapservice {

// The credit line the map shows for the data our tiles are drawn from (plain text, no markup).
// GeoNames' licence (CC BY 4.0) requires it wherever place names appear. It also says from
// which zoom on the imagery and the relief are only enlarged (read from the rasters' sizes in
// `dataDirectory`), so that a blurred picture is not taken for a fault.
QString tileAttribution(const QString &dataDirectory);
QString tileAttribution();

// The last zoom at which a world raster of `width` pixels still has a pixel for every pixel
// of the map (the world is 256 * 2^zoom pixels wide); -1 for an empty raster.
int rasterDetailZoom(int width);

} // namespace mapservice

#endif
