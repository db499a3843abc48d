/*
 * Registers a plugin tool for moving around the scene, made of a cursor, an icon and a help text
 * without any mouse component.
 */
#include "dovrel/gui/interactors/InteractorNavigation.h"

#include "dovrel/core/plugin/PluginLister.h"

namespace dov {

InteractorNavigation::InteractorNavigation(const PluginContext *)
    : StandardInteractor(":/dovrel/gui/icons/i_navigation.png", tr("Navigate in graph"), 5,
                         Qt::OpenHandCursor,
                         tr("<b>Drag</b> (left or middle button) to pan, <b>Ctrl + drag</b> to "
                            "turn the scene, the <b>wheel</b> to zoom about the pointer; the arrow "
                            "keys pan, <b>+</b> and <b>-</b> zoom.")) {}

// The list is empty, so the gestures the help text promises have to be handled outside this class.
QList<InteractorComponent *> InteractorNavigation::createComponents() const { return {}; }

DOV_PLUGIN(InteractorNavigation);

} // namespace dov
