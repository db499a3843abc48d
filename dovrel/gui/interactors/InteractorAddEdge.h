/*
 * Declares the edge-adding interactor as a thin StandardInteractor subclass that supplies its own
 * plug-in information and components.
 */
#ifndef DOVREL_GUI_INTERACTORS_INTERACTORADDEDGE_H
#define DOVREL_GUI_INTERACTORS_INTERACTORADDEDGE_H

#include "dovrel/gui/interactors/StandardInteractor.h"

namespace dov {

class PluginContext;

// Adds edges between clicked nodes, with bends.
class InteractorAddEdge : public StandardInteractor {
  Q_OBJECT
public:
  // The definition leaves the context unnamed and unused, so nothing is read from it.
  explicit InteractorAddEdge(const PluginContext *context);

  DOV_PLUGIN_INFORMATION("InteractorAddEdge", "Dovrel Team", "12/2026",
                         "Adds edges between clicked nodes, with bends", "1.0", "Modification")

protected:
  QList<InteractorComponent *> createComponents() const override;
};

} // namespace dov

#endif
