/*
 * Sets up the edge-adding tool: the constructor passes its icon, label, cursor and help text to
 * StandardInteractor, and a MouseEdgeBuilder is supplied as its component.
 */
#include "dovrel/gui/interactors/InteractorAddEdge.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/interactors/MouseEdgeBuilder.h"

namespace dov {

InteractorAddEdge::InteractorAddEdge(const PluginContext *)
    : StandardInteractor(":/dovrel/gui/icons/i_addedge.png", tr("Add edges"), 1, Qt::CrossCursor,
                         tr("<b>Click</b> a first node, then a second one to join them; clicks on "
                            "empty space in between add bends. <b>Escape</b> or a <b>right "
                            "click</b> gives the edge up; <b>drag</b> to pan, the wheel zooms.")) {}

QList<InteractorComponent *> InteractorAddEdge::createComponents() const {
  // Each call makes a new builder and keeps no pointer to it, so the caller must take it over.
  return {new MouseEdgeBuilder};
}

DOV_PLUGIN(InteractorAddEdge);

} // namespace dov
