#ifndef DOVREL_GUI_VIEW_H
#define DOVREL_GUI_VIEW_H

#include "dovrel/core/DataSet.h"
#include "dovrel/core/Observable.h"
#include "dovrel/core/plugin/Plugin.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QSize>

#include <vector>

class QGraphicsItem;
class QGraphicsView;
class QMenu;
class QWidget;

namespace dov {

class Graph;
class Interactor;
class PluginProgress;

// A way of showing a graph. The host creates a view through its factory, calls `setupUi`, gives
// it the graph and its saved state, shows `graphicsView()` with `configurationWidgets()` beside
// it, and installs the interactor the user picks. Redraw triggers: when a watched graph or
// property changes, the view is asked to `draw` once the current batch of changes is over.
class View : public QObject, public Plugin, public Observer {
  Q_OBJECT
public:
  View();
  ~View() override;

  std::string category() const override { return "View"; }
  std::string icon() const override { return ":/dovrel/gui/icons/32/plugin_view.png"; }

  Graph *graph() const { return currentGraph; }
  // Attaches a graph (null detaches): emits `graphSet`, then calls `graphChanged`.
  void setGraph(Graph *graph);

  virtual QGraphicsView *graphicsView() const = 0;
  virtual QList<QWidget *> configurationWidgets() const { return {}; }
  virtual DataSet state() const = 0;
  // The item of the graphics scene that represents the view's content.
  virtual QGraphicsItem *centralItem() const { return nullptr; }
  virtual QPixmap snapshot(const QSize &size = QSize()) const = 0;
  virtual void setupUi() = 0;

  // The interactors the host offers with this view (owned by the host), and the current one.
  const QList<Interactor *> &interactors() const { return offered; }
  void setInteractors(const QList<Interactor *> &interactors);
  Interactor *currentInteractor() const { return current; }
  // Uninstalls the previous interactor, then lets the view install the new one.
  void setCurrentInteractor(Interactor *interactor);

  void clearRedrawTriggers();
  void addRedrawTrigger(Observable *trigger);
  const std::vector<Observable *> &redrawTriggers() const { return triggers; }

  void treatEvents(const std::vector<Event> &events) override;
  virtual void treatEvent(const Event &) {}
  virtual void interactorsInstalled(const QList<Interactor *> &) {}

public slots:
  virtual void draw(dov::PluginProgress *progress) = 0;
  virtual void refresh(dov::PluginProgress *progress) { draw(progress); }
  virtual void centerView() {}
  virtual void setState(const dov::DataSet &state) = 0;
  virtual void applySettings() {}
  virtual void currentInteractorChanged(dov::Interactor *) {}
  virtual void graphChanged(dov::Graph *graph) = 0;
  virtual void graphDeleted(dov::Graph *) {}

protected slots:
  virtual void fillContextMenu(QMenu *, const QPointF &) {}

signals:
  void graphSet(dov::Graph *graph);
  void drawNeeded();

public:
  // Fills `menu` for a context click at `position` (scene coordinates); the host shows it.
  void showContextMenu(QMenu *menu, const QPointF &position) { fillContextMenu(menu, position); }

private:
  void scheduleDraw();

  Graph *currentGraph = nullptr;
  QList<Interactor *> offered;
  Interactor *current = nullptr;
  std::vector<Observable *> triggers;
  bool drawScheduled = false;
};

} // namespace dov

#endif
