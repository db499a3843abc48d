/*
 * Builds the tools for one view from the registered interactor plug-ins and keeps the view, the
 * actions and the cursor in step with the chosen one. A click on an action and a direct call both
 * go through choose(), which ends with currentChanged.
 */
#include "dovrel/app/InteractorSet.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/Interactor.h"
#include "dovrel/gui/View.h"

#include <QAction>
#include <QActionGroup>
#include <QGraphicsView>

#include <algorithm>

InteractorSet::InteractorSet(dov::View *view, dov::PluginContext *context)
    : view(view), group(new QActionGroup(this)) {
  group->setExclusive(true);
  const dov::PluginLister *lister = dov::PluginLister::instance();
  const std::string viewName = view->name();
  for (const std::string &name : lister->availablePlugins<dov::Interactor>()) {
    // An interactor that does not fit the view is destroyed at the end of its turn; release()
    // hands the others to tools, whose elements the destructor deletes.
    std::unique_ptr<dov::Interactor> tool(lister->getPluginObject<dov::Interactor>(name, context));
    if (tool && tool->isCompatible(viewName))
      tools.push_back(tool.release());
  }
  std::stable_sort(tools.begin(), tools.end(), [](dov::Interactor *a, dov::Interactor *b) {
    return a->priority() > b->priority();
  });
  for (dov::Interactor *tool : tools) {
    tool->construct();
    tool->setView(view);
    if (QAction *action = tool->action()) {
      action->setCheckable(true);
      group->addAction(action);
      connect(action, &QAction::triggered, this, [this, tool] { choose(tool); });
    }
  }
  view->setInteractors(QList<dov::Interactor *>(tools.begin(), tools.end()));
}

InteractorSet::~InteractorSet() {
  // Empties the view's list while the interactors still exist.
  view->setInteractors({});
  // Their actions leave the group as they go.
  for (dov::Interactor *tool : tools)
    delete tool;
}

QList<QAction *> InteractorSet::actions() const {
  QList<QAction *> list;
  for (dov::Interactor *tool : tools)
    if (QAction *action = tool->action())
      list << action;
  return list;
}

void InteractorSet::choose(dov::Interactor *interactor) {
  if (interactor == chosen)
    return;
  chosen = interactor;
  view->setCurrentInteractor(interactor);
  if (QGraphicsView *widget = view->graphicsView()) {
    if (interactor)
      widget->viewport()->setCursor(interactor->cursor());
    else
      widget->viewport()->unsetCursor();
  }
  // Needed when the choice did not come from a click; setChecked() does not emit triggered, so
  // choose() is not entered again.
  if (interactor && interactor->action())
    interactor->action()->setChecked(true);
  emit currentChanged(interactor);
}
