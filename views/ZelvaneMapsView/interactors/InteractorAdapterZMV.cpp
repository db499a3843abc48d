/*
 * Forwards interactor calls to an object fetched from the plug-in registry under the stored name.
 * The forwarding methods get that object from getComponent() and, when it returns null, fall back
 * to a null, zero or empty result or do nothing. isCompatible() is answered here instead, so
 * asking it does not create the object.
 */
#include "views/ZelvaneMapsView/interactors/InteractorAdapterZMV.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"

#include <utility>

InteractorAdapterZMV::InteractorAdapterZMV(std::string wrappedName)
    : wrappedName(std::move(wrappedName)), _component(nullptr) {}

// Deleting null does nothing, so an adapter that was not used, or whose lookup failed, needs no
// test.
InteractorAdapterZMV::~InteractorAdapterZMV() { delete _component; }

dov::Interactor *InteractorAdapterZMV::getComponent() const {
  // The member is mutable so that const queries can fill it. Once the lookup succeeds the pointer
  // is kept, so setView(), install() and uninstall() reach the same object and its state carries
  // over between them.
  if (!_component) {
    _component = dov::PluginLister::instance()->getPluginObject<dov::Interactor>(wrappedName,
                                                                                  nullptr);
  }
  return _component;
}

bool InteractorAdapterZMV::isCompatible(const std::string &viewName) const {
  return viewName == dov::ZelvaneMapsView::viewName;
}

// Even a plain query such as this one creates the wrapped object if no earlier call did.
QWidget *InteractorAdapterZMV::configurationWidget() const {
  dov::Interactor *component = getComponent();
  return component ? component->configurationWidget() : nullptr;
}

unsigned int InteractorAdapterZMV::priority() const {
  dov::Interactor *component = getComponent();
  return component ? component->priority() : 0;
}

QAction *InteractorAdapterZMV::action() const {
  dov::Interactor *component = getComponent();
  return component ? component->action() : nullptr;
}

dov::View *InteractorAdapterZMV::view() const {
  dov::Interactor *component = getComponent();
  return component ? component->view() : nullptr;
}

QCursor InteractorAdapterZMV::cursor() const {
  dov::Interactor *component = getComponent();
  return component ? component->cursor() : QCursor();
}

void InteractorAdapterZMV::construct() {
  if (dov::Interactor *component = getComponent()) {
    component->construct();
  }
}

std::string InteractorAdapterZMV::group() const {
  dov::Interactor *component = getComponent();
  return component ? component->group() : std::string();
}

void InteractorAdapterZMV::setView(dov::View *view) {
  if (dov::Interactor *component = getComponent()) {
    component->setView(view);
  }
}

void InteractorAdapterZMV::install(QObject *target) {
  if (dov::Interactor *component = getComponent()) {
    component->install(target);
  }
}

void InteractorAdapterZMV::uninstall() {
  if (dov::Interactor *component = getComponent()) {
    component->uninstall();
  }
}

void InteractorAdapterZMV::undoIsDone() {
  if (dov::Interactor *component = getComponent()) {
    component->undoIsDone();
  }
}
