/*
 * Declares an adapter that adds only its identity: name() and info() return fixed text without
 * looking up the wrapped interactor, and the other operations are inherited from
 * InteractorAdapterZMV.
 */
#ifndef ZELVANEMAPSVIEW_INTERACTORADDEDGEZMV_H
#define ZELVANEMAPSVIEW_INTERACTORADDEDGEZMV_H

#include "views/ZelvaneMapsView/interactors/InteractorAdapterZMV.h"

namespace dov {
class PluginContext;
}

// The framework's "InteractorAddEdge" in the geographic view.
class InteractorAddEdgeZMV : public InteractorAdapterZMV {
  Q_OBJECT
public:
  explicit InteractorAddEdgeZMV(const dov::PluginContext *context);

  std::string name() const override { return "ZMVAddEdgeInteractor"; }
  std::string info() const override { return "ZMV add edge interactor"; }
};

#endif
