#ifndef DOVREL_GUI_INTERACTORCOMPONENT_H
#define DOVREL_GUI_INTERACTORCOMPONENT_H

#include <QObject>

namespace dov {

class GlMainWidget;
class View;

// One piece of event handling of a composite interactor, installed as an event filter on the
// view's widget.
class InteractorComponent : public QObject {
  Q_OBJECT
public:
  InteractorComponent() = default;

  bool eventFilter(QObject *watched, QEvent *event) override;
  // Called when the component is installed on a widget.
  virtual void init() {}
  // Called when the component is uninstalled; drops any half-done gesture.
  virtual void clear() {}
  // Draws over the scene of `widget`, inside its GL context, after the scene itself.
  virtual bool draw(GlMainWidget *widget);
  virtual bool compute(GlMainWidget *widget);

  View *view() const { return currentView; }
  void setView(View *view);

public slots:
  virtual void viewChanged(dov::View *view);

private:
  View *currentView = nullptr;
};

} // namespace dov

#endif
