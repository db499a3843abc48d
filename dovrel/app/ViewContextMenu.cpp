/*
 * Decides with an event filter whether a right click opens the view's context menu. The filter
 * sits on the viewport and, when the current interactor works on another widget, on that one too.
 * A right press seen there counts as passed on, and the menu request that follows is answered with
 * the menu; otherwise the request is left alone.
 */
#include "dovrel/app/ViewContextMenu.h"

#include "dovrel/gui/InteractorComposite.h"
#include "dovrel/gui/View.h"

#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMouseEvent>

ViewContextMenu::ViewContextMenu(dov::View *view, QGraphicsView *graphicsView)
    : QObject(graphicsView), view(view), graphicsView(graphicsView),
      viewport(graphicsView->viewport()), target(viewport) {
  viewport->installEventFilter(this);
}

void ViewContextMenu::interactorInstalled(dov::Interactor *current) {
  const auto *composite = qobject_cast<dov::InteractorComposite *>(current);
  QObject *installedOn = composite ? composite->installedOn() : nullptr;
  if (!installedOn || installedOn == target)
    return;
  if (target != viewport)
    target->removeEventFilter(this);
  target = installedOn;
  if (target == viewport)
    return;
  target->installEventFilter(this);
  // Installed again, the interactor's filters come before this one.
  view->setCurrentInteractor(current);
}

bool ViewContextMenu::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
    // With a separate target, a press on the viewport first clears the flag, and only the same
    // press arriving at the target sets it again.
    if (watched == viewport)
      pressPassed = target == viewport;
    if (watched == target)
      pressPassed = true;
    return false;
  }
  if (watched != viewport || event->type() != QEvent::ContextMenu)
    return false;
  const auto *request = static_cast<QContextMenuEvent *>(event);
  // A request from the keyboard opens the menu whatever the flag says. The flag is then reset, so
  // one press serves one request.
  const bool taken = request->reason() == QContextMenuEvent::Mouse && !pressPassed;
  pressPassed = false;
  if (taken)
    return false;
  show(request->pos(), request->globalPos());
  return true;
}

void ViewContextMenu::show(const QPoint &viewportPosition, const QPoint &globalPosition) {
  if (!graphicsView)
    return;
  // No parent: an action of the menu may close the view, and the menu with it.
  QMenu menu;
  view->showContextMenu(&menu, graphicsView->mapToScene(viewportPosition));
  if (!menu.isEmpty())
    menu.exec(globalPosition);
}
