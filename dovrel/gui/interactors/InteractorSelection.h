/*
 * Declares the selection tool, which keeps no state of its own; the press, the rectangle and the
 * modifiers live in the component it creates.
 */
#ifndef DOVREL_GUI_INTERACTORS_INTERACTORSELECTION_H
#define DOVREL_GUI_INTERACTORS_INTERACTORSELECTION_H

#include "dovrel/gui/interactors/StandardInteractor.h"

namespace dov {

// A forward declaration is enough here, since the constructor just takes a pointer.
class PluginContext;

// Selects nodes and edges with clicks and rectangles.
class InteractorSelection : public StandardInteractor {
  Q_OBJECT
public:
  explicit InteractorSelection(const PluginContext *context);

  DOV_PLUGIN_INFORMATION("InteractorSelection", "Dovrel Team", "12/2026",
                         "Selects nodes and edges with clicks and rectangles", "1.0", "Selection")

protected:
  QList<InteractorComponent *> createComponents() const override;
};

} // namespace dov

#endif
