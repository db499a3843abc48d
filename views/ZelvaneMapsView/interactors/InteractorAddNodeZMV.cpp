/*
 * Passes the name to look up to the shared adapter and ignores the context.
 */
#include "views/ZelvaneMapsView/interactors/InteractorAddNodeZMV.h"

InteractorAddNodeZMV::InteractorAddNodeZMV(const dov::PluginContext *)
    : InteractorAdapterZMV("InteractorAddNode") {}
