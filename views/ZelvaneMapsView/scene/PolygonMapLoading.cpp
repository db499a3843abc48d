/*
 * Swaps the shown polygon map for a new one and builds the error messages for unreadable polygon
 * files. Of the old map, only its visibility passes to the new one.
 */
#include "views/ZelvaneMapsView/scene/PolygonMapLoading.h"

#include "dovrel/gui/UserMessages.h"
#include "dovrel/ogl/GlComposite.h"
#include "dovrel/ogl/GlLayer.h"

#include <QObject>

namespace dov {

namespace {

// An empty reason adds no line break, so the message shows no blank line.
QString reasonLine(const QString &reason) { return reason.isEmpty() ? reason : '\n' + reason; }

} // namespace

GlComposite *replacePolygonMap(GlComposite *current, GlComposite *fresh, GlLayer *mainLayer) {
  bool visible = false;
  if (current) {
    // Read before the delete, which ends the old map; for the same reason `fresh` must not be
    // `current` itself.
    visible = current->isVisible();
    delete current;
  }
  if (fresh) {
    fresh->setVisible(visible);
    // Without a layer the map is still returned, but attached to nothing.
    if (mainLayer) {
      mainLayer->addGlEntity(fresh, "polygonMap");
    }
  }
  return fresh;
}

void showUnreadableCsvFile(const QString &fileName, const QString &reason) {
  showUserMessage(MessageKind::Critical, QObject::tr("Can't read csv file"),
                  QObject::tr("We can't read csv file : ") + fileName + reasonLine(reason) +
                      QObject::tr("\nVerify the file."));
}

void showUnreadablePolyFile(const QString &fileName, const QString &reason) {
  showUserMessage(MessageKind::Critical, QObject::tr("Can't read .poly file"),
                  QObject::tr("We can't read .poly file : ") + fileName + reasonLine(reason) +
                      QObject::tr("\nVerify the file."));
}

} // namespace dov
