#include "dovrel/gui/GLInteractorComposite.h"

#include "dovrel/gui/InteractorComponent.h"

namespace dov {

void GLInteractorComposite::compute(GlMainWidget *widget) {
  for (InteractorComponent *component : components())
    component->compute(widget);
}

void GLInteractorComposite::draw(GlMainWidget *widget) {
  for (InteractorComponent *component : components())
    component->draw(widget);
}

} // namespace dov
