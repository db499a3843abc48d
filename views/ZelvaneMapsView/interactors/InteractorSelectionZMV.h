/*
 * Declares an adapter that answers name() and info() itself, so both work even when the wrapped
 * interactor cannot be found, and leaves the remaining behaviour to InteractorAdapterZMV.
 */
#ifndef ZELVANEMAPSVIEW_INTERACTORSELECTIONZMV_H
#define ZELVANEMAPSVIEW_INTERACTORSELECTIONZMV_H

#include "views/ZelvaneMapsView/interactors/InteractorAdapterZMV.h"

namespace dov {
class PluginContext;
}

// The framework's "InteractorSelection" in the geographic view.
class InteractorSelectionZMV : public InteractorAdapterZMV {
  Q_OBJECT
public:
  explicit InteractorSelectionZMV(const dov::PluginContext *context);

  std::string name() const override { return "ZMVSelectionInteractor"; }
  std::string info() const override { return "ZMV selection interactor"; }
};

#endif
