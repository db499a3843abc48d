/*
 * Selects the wrapped interactor by name alone; the context is not read.
 */
#include "views/ZelvaneMapsView/interactors/InteractorBendsEditorZMV.h"

InteractorBendsEditorZMV::InteractorBendsEditorZMV(const dov::PluginContext *)
    : InteractorAdapterZMV("InteractorEditEdgeBends") {}
