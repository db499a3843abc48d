#ifndef ZELVANEMAPSVIEW_ZELVANEMAPVIEWINTERACTOR_H
#define ZELVANEMAPSVIEW_ZELVANEMAPVIEWINTERACTOR_H

#include "dovrel/gui/GLInteractorComposite.h"

// Base of the geographic view's own composite interactors: offered with that view only.
class ZelvaneMapViewInteractor : public dov::GLInteractorComposite {
  Q_OBJECT
public:
  // The icon is read from `iconPath` when the tool-bar action is first made: plug-ins are created
  // while their library loads, when no icon can be read yet.
  ZelvaneMapViewInteractor(const QString &iconPath, const QString &text);

  bool isCompatible(const std::string &viewName) const override;
  unsigned int priority() const override { return 0; }
  QWidget *configurationWidget() const override = 0;
  void construct() override = 0;
};

#endif
