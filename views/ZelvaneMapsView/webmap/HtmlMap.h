#ifndef ZELVANEMAPSVIEW_HTMLMAP_H
#define ZELVANEMAPSVIEW_HTMLMAP_H

#include <QString>
#include <QUrl>

namespace dov {

// The embedded map page: it loads the map service's script API from scriptLoaderUrl, creates the
// map in a full-window element and defines the globals and functions the web map widget talks to.
QString htmlMap(const QUrl &scriptLoaderUrl);

} // namespace dov

#endif
