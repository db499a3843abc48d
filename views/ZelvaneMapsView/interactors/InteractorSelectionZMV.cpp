/*
 * Hands the base class the name to look up, ignoring the context.
 */
#include "views/ZelvaneMapsView/interactors/InteractorSelectionZMV.h"

InteractorSelectionZMV::InteractorSelectionZMV(const dov::PluginContext *)
    : InteractorAdapterZMV("InteractorSelection") {}
