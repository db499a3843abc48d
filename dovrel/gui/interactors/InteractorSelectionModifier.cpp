/*
 * Registers a plugin tool that moves the selection, built from a selector and a mover that share
 * the left button.
 */
#include "dovrel/gui/interactors/InteractorSelectionModifier.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/interactors/MouseSelectionMover.h"
#include "dovrel/gui/interactors/MouseSelector.h"

namespace dov {

InteractorSelectionModifier::InteractorSelectionModifier(const PluginContext *)
    : StandardInteractor(
          ":/dovrel/gui/icons/i_move.png", tr("Move the selection"), 3, Qt::SizeAllCursor,
          tr("<b>Drag</b> a selected node or edge to move the selection with its bends; dragging "
             "an unselected element selects it and moves it; <b>drag</b> on empty space selects in "
             "a rectangle (<b>Shift</b> adds). The middle button pans, the wheel zooms.")) {}

QList<InteractorComponent *> InteractorSelectionModifier::createComponents() const {
  // The selector consumes each left press on a valid graph, so the mover must see it first. Qt
  // runs the last installed event filter first, which is why the order matters.
  return {new MouseSelector, new MouseSelectionMover};
}

DOV_PLUGIN(InteractorSelectionModifier);

} // namespace dov
