/*
 * Builds a composite interactor with one component: construct() adds a ZelvaneMapViewNavigator,
 * which handles the events, and the configuration panel stays empty because there is nothing to
 * set.
 */
#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewInteractorNavigation.h"

#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewNavigator.h"

#include <QWidget>

ZelvaneMapViewInteractorNavigation::ZelvaneMapViewInteractorNavigation(const dov::PluginContext *)
    : ZelvaneMapViewInteractor(":/dovrel/gui/icons/i_navigation.png", "Navigate in view") {}

QWidget *ZelvaneMapViewInteractorNavigation::configurationWidget() const { return new QWidget; }

void ZelvaneMapViewInteractorNavigation::construct() { push_back(new ZelvaneMapViewNavigator); }
