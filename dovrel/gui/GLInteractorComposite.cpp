/*
 * Ties a composite interactor to a GlMainWidget: install connects the widget's viewDrawn signal to
 * draw, and uninstall cuts that link before a last redraw.
 */
#include "dovrel/gui/GLInteractorComposite.h"

#include "dovrel/gui/InteractorComponent.h"
#include "dovrel/ogl/GlMainWidget.h"

namespace dov {

GLInteractorComposite::~GLInteractorComposite() {
  // The base destructor would only run the base's uninstall.
  uninstall();
}

void GLInteractorComposite::compute(GlMainWidget *widget) {
  for (InteractorComponent *component : components())
    component->compute(widget);
}

void GLInteractorComposite::draw(GlMainWidget *widget) {
  for (InteractorComponent *component : components())
    component->draw(widget);
}

void GLInteractorComposite::install(QObject *target) {
  // The base install calls the virtual uninstall first, so an earlier widget is disconnected
  // before overlayConnection is overwritten.
  InteractorComposite::install(target);
  auto *widget = qobject_cast<GlMainWidget *>(target);
  if (!widget)
    return;
  overlayConnection = connect(widget, &GlMainWidget::viewDrawn, this,
                              [this](GlMainWidget *drawn, bool) { draw(drawn); });
  widget->setCursor(cursor());
}

void GLInteractorComposite::uninstall() {
  // Read before the base call, which sets the target to null.
  auto *widget = qobject_cast<GlMainWidget *>(installedOn());
  InteractorComposite::uninstall();
  if (!widget)
    return;
  // Must precede the redraw below, or the overlay would be painted again.
  disconnect(overlayConnection);
  widget->unsetCursor();
  widget->draw(false);
}

} // namespace dov
