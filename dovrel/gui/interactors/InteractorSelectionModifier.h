/*
 * Declares the tool that moves the selection, combining two components through the list it returns
 * instead of handling events itself.
 */
#ifndef DOVREL_GUI_INTERACTORS_INTERACTORSELECTIONMODIFIER_H
#define DOVREL_GUI_INTERACTORS_INTERACTORSELECTIONMODIFIER_H

#include "dovrel/gui/interactors/StandardInteractor.h"

namespace dov {

// A forward declaration is enough here, since the constructor just takes a pointer.
class PluginContext;

// Moves the selected nodes and bends.
class InteractorSelectionModifier : public StandardInteractor {
  Q_OBJECT
public:
  explicit InteractorSelectionModifier(const PluginContext *context);

  DOV_PLUGIN_INFORMATION("InteractorSelectionModifier", "Dovrel Team", "12/2026",
                         "Moves the selected nodes and bends", "1.0", "Modification")

protected:
  QList<InteractorComponent *> createComponents() const override;
};

} // namespace dov

#endif
