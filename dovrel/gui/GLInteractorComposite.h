#ifndef DOVREL_GUI_GLINTERACTORCOMPOSITE_H
#define DOVREL_GUI_GLINTERACTORCOMPOSITE_H

#include "dovrel/gui/InteractorComposite.h"

#include <QMetaObject>

namespace dov {

class GlMainWidget;

// A composite interactor working on an OpenGL view: its components may draw over the scene
// (a selection rectangle, a bend handle) each time the view is drawn. Installed on a
// GlMainWidget, it draws its components after every drawing of the widget's scene (the widget's
// `viewDrawn`), shows its cursor on the widget and, when uninstalled, redraws the widget so that
// no overlay is left behind.
class GLInteractorComposite : public InteractorComposite {
  Q_OBJECT
public:
  using InteractorComposite::InteractorComposite;
  ~GLInteractorComposite() override;

  virtual void compute(GlMainWidget *widget);
  virtual void draw(GlMainWidget *widget);

public slots:
  void install(QObject *target) override;
  void uninstall() override;

private:
  QMetaObject::Connection overlayConnection;
};

} // namespace dov

#endif
