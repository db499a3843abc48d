#ifndef MAPSERVICE_TILEATTRIBUTION_H
#define MAPSERVICE_TILEATTRIBUTION_H

#include <QString>

namespace mapservice {

// The credit line the map shows for the data our tiles are drawn from (plain text, no markup).
// GeoNames' licence (CC BY 4.0) requires it wherever place names appear.
QString tileAttribution();

} // namespace mapservice

#endif
