/*
 * Declares the navigation tool, which overrides the component factory although it has no component
 * to add to the base class.
 */
#ifndef DOVREL_GUI_INTERACTORS_INTERACTORNAVIGATION_H
#define DOVREL_GUI_INTERACTORS_INTERACTORNAVIGATION_H

#include "dovrel/gui/interactors/StandardInteractor.h"

namespace dov {

// A forward declaration is enough here, since the constructor just takes a pointer.
class PluginContext;

// Pans, zooms and turns the scene.
class InteractorNavigation : public StandardInteractor {
  Q_OBJECT
public:
  explicit InteractorNavigation(const PluginContext *context);

  DOV_PLUGIN_INFORMATION("InteractorNavigation", "Dovrel Team", "12/2026",
                         "Pans, zooms and turns the scene", "1.0", "Navigation")

protected:
  QList<InteractorComponent *> createComponents() const override;
};

} // namespace dov

#endif
