/*
 * Declares an adapter with three distinct texts to keep apart: the class name, the name() it
 * reports, "ZMVBendsInteractor", and the name it looks up, "InteractorEditEdgeBends", which is set
 * in the constructor.
 */
#ifndef ZELVANEMAPSVIEW_INTERACTORBENDSEDITORZMV_H
#define ZELVANEMAPSVIEW_INTERACTORBENDSEDITORZMV_H

#include "views/ZelvaneMapsView/interactors/InteractorAdapterZMV.h"

namespace dov {
class PluginContext;
}

// The framework's "InteractorEditEdgeBends" in the geographic view.
class InteractorBendsEditorZMV : public InteractorAdapterZMV {
  Q_OBJECT
public:
  explicit InteractorBendsEditorZMV(const dov::PluginContext *context);

  std::string name() const override { return "ZMVBendsInteractor"; }
  std::string info() const override { return "ZMV bends editor interactor"; }
};

#endif
