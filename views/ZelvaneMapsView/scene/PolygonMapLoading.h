#ifndef ZELVANEMAPSVIEW_POLYGONMAPLOADING_H
#define ZELVANEMAPSVIEW_POLYGONMAPLOADING_H

#include <QString>

namespace dov {

class GlComposite;
class GlLayer;

// Puts a freshly read polygon map in place of `current` (deleted, when there is one) and returns
// it: it keeps the visibility of the map it replaces (hidden when there was none) and is drawn by
// `mainLayer` under the name "polygonMap". A null map leaves no polygon map.
GlComposite *replacePolygonMap(GlComposite *current, GlComposite *fresh, GlLayer *mainLayer);

// The critical messages for polygon files that cannot be read (dov::showUserMessage), with the
// reason the reader gave, when there is one, on a line of its own.
void showUnreadableCsvFile(const QString &fileName, const QString &reason = QString());
void showUnreadablePolyFile(const QString &fileName, const QString &reason = QString());

} // namespace dov

#endif
