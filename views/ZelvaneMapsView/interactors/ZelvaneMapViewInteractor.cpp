/*
 * Passes icon and text on to the composite base and accepts a view only when its name matches
 * exactly.
 */
#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewInteractor.h"

#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"

ZelvaneMapViewInteractor::ZelvaneMapViewInteractor(const QString &iconPath, const QString &text)
    : dov::GLInteractorComposite(iconPath, text) {}

bool ZelvaneMapViewInteractor::isCompatible(const std::string &viewName) const {
  return viewName == dov::ZelvaneMapsView::viewName;
}
