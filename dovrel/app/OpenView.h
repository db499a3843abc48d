#ifndef DOVREL_APP_OPENVIEW_H
#define DOVREL_APP_OPENVIEW_H

#include "dovrel/app/ViewContextMenu.h"
#include "dovrel/app/ViewSettingsPanel.h"
#include "dovrel/core/DataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class InteractorSet;
class QWidget;

namespace dov {
class Graph;
class PluginContext;
class View;
} // namespace dov

// A view plug-in open on the graph, with what the host adds around it: the page holding its
// graphics view, its settings panel, its tools and its context menu. The host's widgets own the
// page and the panel once placed; this object releases everything in a safe order.
class OpenView : public QObject {
  Q_OBJECT
public:
  // Creates the view named `name` and sets up its widgets; null, with `error` set, when there is
  // no such view or it has nothing to show. Place `page()` and `settings()`, then `start`, so that
  // the view meets its graph at the size it is shown.
  static std::unique_ptr<OpenView> create(const QString &name, QString *error);
  // Gives the view the graph and its state (an empty record for a new view), then offers the
  // tools, the first one current.
  void start(dov::Graph *graph, const dov::DataSet &state);
  ~OpenView() override;

  QString name() const { return viewName; }
  dov::View *view() const { return plugin; }
  QWidget *page() const { return pageWidget; }
  ViewSettingsPanel *settings() const { return settingsPanel; }
  InteractorSet *tools() const { return interactors.get(); }

private:
  OpenView(const QString &name, std::unique_ptr<dov::PluginContext> context, dov::View *view);

  QString viewName;
  std::unique_ptr<dov::PluginContext> context;
  dov::View *plugin;
  QPointer<QWidget> pageWidget;
  QPointer<ViewSettingsPanel> settingsPanel;
  std::unique_ptr<InteractorSet> interactors;
  QPointer<ViewContextMenu> contextMenu;
};

#endif
