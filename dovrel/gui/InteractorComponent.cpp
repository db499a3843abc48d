/*
 * Supplies defaults that handle nothing: returning false from the event filter lets the event go
 * on to other filters and the widget.
 */
#include "dovrel/gui/InteractorComponent.h"

namespace dov {

bool InteractorComponent::eventFilter(QObject *, QEvent *) { return false; }

bool InteractorComponent::draw(GlMainWidget *) { return false; }

bool InteractorComponent::compute(GlMainWidget *) { return false; }

void InteractorComponent::setView(View *view) {
  currentView = view;
  // Called after the view is stored, so view() already returns the new one inside the hook.
  viewChanged(view);
}

void InteractorComponent::viewChanged(View *) {}

} // namespace dov
