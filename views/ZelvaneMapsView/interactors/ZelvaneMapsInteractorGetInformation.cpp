#include "views/ZelvaneMapsView/interactors/ZelvaneMapsInteractorGetInformation.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewNavigator.h"
#include "views/ZelvaneMapsView/interactors/ZelvaneMapsShowElementInfo.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"

#include <QLabel>

// The icon is read when the tool-bar action is first made: plug-ins are created while their
// library loads, when no icon can be read yet.
ZelvaneMapsInteractorGetInformation::ZelvaneMapsInteractorGetInformation(
    const dov::PluginContext *)
    : dov::InteractorComposite(":/dovrel/gui/icons/i_select.png",
                               "Get information on nodes/edges") {}

bool ZelvaneMapsInteractorGetInformation::isCompatible(const std::string &viewName) const {
  return viewName == dov::ZelvaneMapsView::viewName;
}

QWidget *ZelvaneMapsInteractorGetInformation::configurationWidget() const {
  return new QLabel(tr("<h3>Get information interactor</h3>"
                       "<b>Mouse left</b> click on an element to display its properties"));
}

void ZelvaneMapsInteractorGetInformation::construct() {
  push_back(new ZelvaneMapViewNavigator);
  push_back(new dov::ZelvaneMapsShowElementInfo);
}

DOV_PLUGIN(ZelvaneMapsInteractorGetInformation);
