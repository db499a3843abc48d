#ifndef DOVREL_GUI_GLINTERACTORCOMPOSITE_H
#define DOVREL_GUI_GLINTERACTORCOMPOSITE_H

#include "dovrel/gui/InteractorComposite.h"

namespace dov {

class GlMainWidget;

// A composite interactor working on an OpenGL view: its components may draw over the scene
// (a selection rectangle, a bend handle) each time the view is drawn.
class GLInteractorComposite : public InteractorComposite {
  Q_OBJECT
public:
  using InteractorComposite::InteractorComposite;

  virtual void compute(GlMainWidget *widget);
  virtual void draw(GlMainWidget *widget);
};

} // namespace dov

#endif
