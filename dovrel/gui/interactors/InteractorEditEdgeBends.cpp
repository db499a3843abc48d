/*
 * Registers a plugin tool for editing edge bends; the gestures named in its help text are carried
 * out by a single MouseEdgeBendEditor, so the two must be changed together.
 */
#include "dovrel/gui/interactors/InteractorEditEdgeBends.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/interactors/MouseEdgeBendEditor.h"

namespace dov {

InteractorEditEdgeBends::InteractorEditEdgeBends(const PluginContext *)
    : StandardInteractor(
          ":/dovrel/gui/icons/i_bends.png", tr("Edit edge bends"), 0, Qt::PointingHandCursor,
          tr("<b>Click</b> an edge to edit it, then <b>drag</b> its bend handles; <b>double "
             "click</b> on an edge adds a bend, <b>Shift + click</b> on a handle removes it. "
             "<b>Drag</b> on empty space pans, the wheel zooms.")) {}

QList<InteractorComponent *> InteractorEditEdgeBends::createComponents() const {
  // The editor holds the edited edge and the drag state, so each call returns a separate, idle
  // one.
  return {new MouseEdgeBendEditor};
}

DOV_PLUGIN(InteractorEditEdgeBends);

} // namespace dov
