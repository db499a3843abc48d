/*
 * Declares the tool for adding nodes, a StandardInteractor that differs from its siblings in its
 * constructor arguments, plugin data and component list.
 */
#ifndef DOVREL_GUI_INTERACTORS_INTERACTORADDNODE_H
#define DOVREL_GUI_INTERACTORS_INTERACTORADDNODE_H

#include "dovrel/gui/interactors/StandardInteractor.h"

namespace dov {

// A forward declaration is enough here, since the constructor just takes a pointer.
class PluginContext;

// Adds nodes where the user clicks.
class InteractorAddNode : public StandardInteractor {
  Q_OBJECT
public:
  explicit InteractorAddNode(const PluginContext *context);

  DOV_PLUGIN_INFORMATION("InteractorAddNode", "Dovrel Team", "12/2026",
                         "Adds nodes where the user clicks", "1.0", "Modification")

protected:
  QList<InteractorComponent *> createComponents() const override;
};

} // namespace dov

#endif
