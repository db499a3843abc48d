/*
 * Gives the base class its lookup name; the context is not read.
 */
#include "views/ZelvaneMapsView/interactors/InteractorSelectionModifierZMV.h"

InteractorSelectionModifierZMV::InteractorSelectionModifierZMV(const dov::PluginContext *)
    : InteractorAdapterZMV("InteractorSelectionModifier") {}
