/*
 * Registers a plugin tool for selecting elements, whose clicks and rectangles are handled by a
 * single MouseSelector.
 */
#include "dovrel/gui/interactors/InteractorSelection.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/interactors/MouseSelector.h"

namespace dov {

InteractorSelection::InteractorSelection(const PluginContext *)
    : StandardInteractor(
          ":/dovrel/gui/icons/i_selection.png", tr("Select nodes and edges"), 4, Qt::CrossCursor,
          tr("<b>Click</b> a node or an edge to select it, <b>drag</b> a rectangle to select what "
             "it touches; with <b>Shift</b> held the selection grows, <b>Ctrl + click</b> adds or "
             "removes one element. The middle button pans, the wheel zooms.")) {}

QList<InteractorComponent *> InteractorSelection::createComponents() const {
  // The selector leaves the middle button and the wheel alone, so the panning and zooming in the
  // help text need another handler.
  return {new MouseSelector};
}

DOV_PLUGIN(InteractorSelection);

} // namespace dov
