/*
 * Ties the shared adapter to one looked-up name; the context is ignored.
 */
#include "views/ZelvaneMapsView/interactors/InteractorAddEdgeZMV.h"

InteractorAddEdgeZMV::InteractorAddEdgeZMV(const dov::PluginContext *)
    : InteractorAdapterZMV("InteractorAddEdge") {}
