/*
 * Registers a plugin tool that adds nodes by handing its base class an icon, texts, a cursor and
 * one mouse component.
 */
#include "dovrel/gui/interactors/InteractorAddNode.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/interactors/MouseNodeBuilder.h"

namespace dov {

InteractorAddNode::InteractorAddNode(const PluginContext *)
    : StandardInteractor(
          ":/dovrel/gui/icons/i_addnode.png", tr("Add nodes"), 2, Qt::CrossCursor,
          tr("<b>Click</b> to add a node there; <b>drag</b> to pan, the wheel zooms.")) {}

QList<InteractorComponent *> InteractorAddNode::createComponents() const {
  // Each call allocates a new builder that this class keeps no pointer to.
  return {new MouseNodeBuilder};
}

DOV_PLUGIN(InteractorAddNode);

} // namespace dov
