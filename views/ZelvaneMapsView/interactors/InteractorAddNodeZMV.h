/*
 * Declares an adapter whose own name(), "ZMVAddNodeInteractor", differs from the name it looks up,
 * "InteractorAddNode"; the inherited code uses only the latter to find the wrapped object.
 */
#ifndef ZELVANEMAPSVIEW_INTERACTORADDNODEZMV_H
#define ZELVANEMAPSVIEW_INTERACTORADDNODEZMV_H

#include "views/ZelvaneMapsView/interactors/InteractorAdapterZMV.h"

namespace dov {
class PluginContext;
}

// The framework's "InteractorAddNode" in the geographic view.
class InteractorAddNodeZMV : public InteractorAdapterZMV {
  Q_OBJECT
public:
  explicit InteractorAddNodeZMV(const dov::PluginContext *context);

  std::string name() const override { return "ZMVAddNodeInteractor"; }
  std::string info() const override { return "ZMV add node interactor"; }
};

#endif
