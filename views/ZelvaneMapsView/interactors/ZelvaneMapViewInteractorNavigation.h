#ifndef ZELVANEMAPSVIEW_ZELVANEMAPVIEWINTERACTORNAVIGATION_H
#define ZELVANEMAPSVIEW_ZELVANEMAPVIEWINTERACTORNAVIGATION_H

#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewInteractor.h"

namespace dov {
class PluginContext;
}

// The geographic view's navigation tool: pans and zooms the web map in the web-map modes, turns
// the camera about the globe or the polygon map in the other modes (ZelvaneMapViewNavigator).
class ZelvaneMapViewInteractorNavigation : public ZelvaneMapViewInteractor {
  Q_OBJECT
public:
  explicit ZelvaneMapViewInteractorNavigation(const dov::PluginContext *context);

  std::string name() const override { return "InteractorNavigationZMV"; }
  std::string author() const override { return "Dovrel Team"; }
  std::string date() const override { return "01/04/2009"; }
  std::string info() const override { return " ZMV Navigation Interactor"; }
  std::string release() const override { return "1.0"; }
  std::string dovrelRelease() const override { return "4.0"; }
  std::string group() const override { return "Navigation"; }

  unsigned int priority() const override { return 5; }
  // A new, empty panel owned by the caller.
  QWidget *configurationWidget() const override;
  void construct() override;
};

#endif
