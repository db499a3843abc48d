/*
 * Declares the bend editing tool, which keeps no state of its own and leaves the event handling to
 * the component it creates.
 */
#ifndef DOVREL_GUI_INTERACTORS_INTERACTOREDITEDGEBENDS_H
#define DOVREL_GUI_INTERACTORS_INTERACTOREDITEDGEBENDS_H

#include "dovrel/gui/interactors/StandardInteractor.h"

namespace dov {

// A forward declaration is enough here, since the constructor just takes a pointer.
class PluginContext;

// Adds, moves and removes edge bends.
class InteractorEditEdgeBends : public StandardInteractor {
  Q_OBJECT
public:
  explicit InteractorEditEdgeBends(const PluginContext *context);

  DOV_PLUGIN_INFORMATION("InteractorEditEdgeBends", "Dovrel Team", "12/2026",
                         "Adds, moves and removes edge bends", "1.0", "Modification")

protected:
  QList<InteractorComponent *> createComponents() const override;
};

} // namespace dov

#endif
