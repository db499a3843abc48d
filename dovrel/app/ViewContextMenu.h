#ifndef DOVREL_APP_VIEWCONTEXTMENU_H
#define DOVREL_APP_VIEWCONTEXTMENU_H

#include <QObject>
#include <QPointer>

class QGraphicsView;
class QPoint;

namespace dov {
class Interactor;
class View;
} // namespace dov

// Shows a view's context menu on a right click on its graphics view, unless the current
// interactor took the click for itself.
//
// Interactors filter the events of the widget the view installs them on, which may not be the
// graphics view's viewport (a view drawing through a scene item installs them on the widget the
// item forwards events to). To learn whether the press got through, this object also filters that
// widget, installed before the interactor's filters, so that Qt, running the latest filters
// first, lets it see only the presses the interactor passed on.
class ViewContextMenu : public QObject {
  Q_OBJECT
public:
  ViewContextMenu(dov::View *view, QGraphicsView *graphicsView);

  // Call once the view has installed `current`.
  void interactorInstalled(dov::Interactor *current);

  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void show(const QPoint &viewportPosition, const QPoint &globalPosition);

  dov::View *view;
  QPointer<QGraphicsView> graphicsView;
  QPointer<QObject> viewport;
  // Where the interactors are installed; the viewport until seen otherwise.
  QPointer<QObject> target;
  bool pressPassed = false;
};

#endif
