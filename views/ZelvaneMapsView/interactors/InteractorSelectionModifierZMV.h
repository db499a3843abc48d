/*
 * Declares an adapter that holds no state of its own: the lookup name and the wrapped object live
 * in InteractorAdapterZMV, and this class overrides only the two texts that identify it.
 */
#ifndef ZELVANEMAPSVIEW_INTERACTORSELECTIONMODIFIERZMV_H
#define ZELVANEMAPSVIEW_INTERACTORSELECTIONMODIFIERZMV_H

#include "views/ZelvaneMapsView/interactors/InteractorAdapterZMV.h"

namespace dov {
class PluginContext;
}

// The framework's "InteractorSelectionModifier" in the geographic view.
class InteractorSelectionModifierZMV : public InteractorAdapterZMV {
  Q_OBJECT
public:
  explicit InteractorSelectionModifierZMV(const dov::PluginContext *context);

  std::string name() const override { return "ZMVSelectionModifierInteractor"; }
  std::string info() const override { return "ZMV selection modifier interactor"; }
};

#endif
