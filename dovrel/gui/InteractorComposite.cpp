/*
 * Passes one target's events to a list of components and keeps them in step with the current view.
 * Components receive the view when they are added and again on setView, while install and
 * uninstall walk the same list to add and remove event filters. A non-null target is what marks
 * the composite as installed.
 */
#include "dovrel/gui/InteractorComposite.h"

#include "dovrel/gui/InteractorComponent.h"

#include <QAction>

namespace dov {

InteractorComposite::InteractorComposite(const QIcon &icon, const QString &text)
    : icon(icon), text(text) {}

InteractorComposite::InteractorComposite(const QString &iconPath, const QString &text)
    : iconPath(iconPath), text(text) {}

QAction *InteractorComposite::action() const {
  if (!compositeAction) {
    auto *self = const_cast<InteractorComposite *>(this);
    // Made a child of the interactor, so Qt deletes the action with it.
    compositeAction = new QAction(iconPath.isEmpty() ? icon : QIcon(iconPath), text, self);
    compositeAction->setCheckable(true);
  }
  return compositeAction;
}

InteractorComposite::~InteractorComposite() {
  uninstall();
  // Deleted only after uninstall, which still calls clear on the components.
  qDeleteAll(parts);
}

// A component added while installed gets no events until the next install.
void InteractorComposite::push_back(InteractorComponent *component) {
  parts.push_back(component);
  component->setView(currentView);
}

void InteractorComposite::push_front(InteractorComponent *component) {
  parts.push_front(component);
  component->setView(currentView);
}

void InteractorComposite::setView(View *view) {
  currentView = view;
  for (InteractorComponent *component : parts)
    component->setView(view);
}

void InteractorComposite::install(QObject *newTarget) {
  uninstall();
  target = newTarget;
  if (!target)
    return;
  for (InteractorComponent *component : parts) {
    target->installEventFilter(component);
    component->init();
  }
}

void InteractorComposite::uninstall() {
  if (!target)
    return;
  for (InteractorComponent *component : parts) {
    target->removeEventFilter(component);
    component->clear();
  }
  target = nullptr;
}

} // namespace dov
