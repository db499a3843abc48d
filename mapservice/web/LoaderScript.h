#ifndef MAPSERVICE_LOADERSCRIPT_H
#define MAPSERVICE_LOADERSCRIPT_H

#include <QByteArray>
#include <QString>

namespace mapservice {

// The script the page's loader address answers with: Leaflet, then the zelvane.maps API with its
// configuration (style sheet, tile addresses, attribution, geocoder bridge name), so that the API
// exists as soon as the page's script element has run.
QByteArray loaderScript(const QString &attribution);

} // namespace mapservice

#endif
