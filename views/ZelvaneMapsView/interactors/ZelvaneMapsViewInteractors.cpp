// Registers the geographic view's interactors when the plug-in library is loaded, in this order:
// its navigation, then the standard tools it offers through adapters.
#include "dovrel/core/plugin/PluginLister.h"
#include "views/ZelvaneMapsView/interactors/InteractorAddEdgeZMV.h"
#include "views/ZelvaneMapsView/interactors/InteractorAddNodeZMV.h"
#include "views/ZelvaneMapsView/interactors/InteractorBendsEditorZMV.h"
#include "views/ZelvaneMapsView/interactors/InteractorSelectionModifierZMV.h"
#include "views/ZelvaneMapsView/interactors/InteractorSelectionZMV.h"
#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewInteractorNavigation.h"

DOV_PLUGIN(ZelvaneMapViewInteractorNavigation);
DOV_PLUGIN(InteractorSelectionZMV);
DOV_PLUGIN(InteractorBendsEditorZMV);
DOV_PLUGIN(InteractorAddEdgeZMV);
DOV_PLUGIN(InteractorAddNodeZMV);
DOV_PLUGIN(InteractorSelectionModifierZMV);
