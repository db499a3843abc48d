#ifndef DOVREL_APP_INTERACTORSET_H
#define DOVREL_APP_INTERACTORSET_H

#include "dovrel/gui/Interactor.h"

#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QWidget;

namespace dov {
class PluginContext;
class View;
} // namespace dov

// The tools offered with one view: every registered interactor compatible with the view's name,
// constructed and given the view, highest priority first (registration order among equals). The
// set owns them and their tool-bar actions form one exclusive group; choosing an action makes its
// interactor the view's current one.
class InteractorSet : public QObject {
  Q_OBJECT
public:
  InteractorSet(dov::View *view, dov::PluginContext *context);
  // The view must have let go of the current interactor already (setCurrentInteractor(nullptr)).
  ~InteractorSet() override;

  const std::vector<dov::Interactor *> &interactors() const { return tools; }
  // The actions of the interactors, in order; those without an action are left out.
  QList<QAction *> actions() const;
  dov::Interactor *current() const { return chosen; }
  // Installs `interactor` (one of the set, or null) through the view and shows its cursor.
  void choose(dov::Interactor *interactor);

signals:
  void currentChanged(dov::Interactor *interactor);

private:
  dov::View *view;
  std::vector<dov::Interactor *> tools;
  QActionGroup *group;
  dov::Interactor *chosen = nullptr;
};

#endif
