#ifndef ZELVANEMAPSVIEW_ZELVANEMAPSINTERACTORGETINFORMATION_H
#define ZELVANEMAPSVIEW_ZELVANEMAPSINTERACTORGETINFORMATION_H

#include "dovrel/gui/InteractorComposite.h"

namespace dov {
class PluginContext;
}

// The geographic view's get-information tool: a left click on a node, an edge or a polygon of the
// polygon map shows its properties in a panel next to the pointer (dov::ZelvaneMapsShowElementInfo),
// while the view navigates as with its navigation tool (ZelvaneMapViewNavigator).
class ZelvaneMapsInteractorGetInformation : public dov::InteractorComposite {
  Q_OBJECT
public:
  explicit ZelvaneMapsInteractorGetInformation(const dov::PluginContext *context);

  std::string name() const override { return "ZelvaneMapsInteractorGetInformation"; }
  std::string author() const override { return "Dovrel Team"; }
  std::string date() const override { return "06/2012"; }
  std::string info() const override { return "Zelvane Map Get Information Interactor"; }
  std::string release() const override { return "1.0"; }
  std::string dovrelRelease() const override { return "4.0"; }
  std::string group() const override { return "Information"; }

  bool isCompatible(const std::string &viewName) const override;
  // A new parentless label owned by the caller, telling how to use the tool.
  QWidget *configurationWidget() const override;
  unsigned int priority() const override { return 4; }
  // The element information goes last so that it sees each event before the navigation: a press
  // it takes must not start a drag.
  void construct() override;
};

#endif
