#ifndef DOVREL_GUI_INTERACTORS_STANDARDINTERACTOR_H
#define DOVREL_GUI_INTERACTORS_STANDARDINTERACTOR_H

#include "dovrel/gui/GLInteractorComposite.h"

namespace dov {

// Base of the framework's standard interactors: offered with the plain node-link view, each made
// of a MouseNKeysNavigator and, appended after it so that they see the events first, the
// components that do its own job. The help text is shown in the interactor's configuration panel.
class StandardInteractor : public GLInteractorComposite {
  Q_OBJECT
public:
  StandardInteractor(const QString &iconPath, const QString &text, unsigned int priority,
                     Qt::CursorShape cursor, const QString &help);

  bool isCompatible(const std::string &viewName) const override;
  unsigned int priority() const override { return toolPriority; }
  QCursor cursor() const override { return QCursor(cursorShape); }
  // A new panel with the help text, owned by the caller.
  QWidget *configurationWidget() const override;
  // Appends the navigator, then the components made by `createComponents`, in their order.
  void construct() override;

protected:
  // The interactor's own components, the one to see events first last; none for the navigation
  // alone.
  virtual QList<InteractorComponent *> createComponents() const = 0;

private:
  unsigned int toolPriority;
  Qt::CursorShape cursorShape;
  QString help;
};

} // namespace dov

#endif
