#ifndef DOVREL_APP_MAINWINDOW_H
#define DOVREL_APP_MAINWINDOW_H

#include "dovrel/core/DataSet.h"
#include "dovrel/core/plugin/PluginError.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class GraphChangeWatcher;
class GraphSummary;
class OpenView;
class PluginListPanel;
class QDockWidget;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QToolBar;

namespace dov {
class Graph;
}

// The application window: the open graph's summary and the views open on it as tabs in the
// middle, the loaded plug-ins and the current view's settings beside them, the current view's
// tools in a tool bar.
class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget *parent = nullptr);
  ~MainWindow() override;

  // Lists the plug-ins the lister holds and the failures met while loading them.
  void showPlugins(const std::vector<dov::PluginError> &failures, const QStringList &folders);
  // Replaces the open graph (the open views move to the new one); false when the file cannot be
  // read or the user keeps the changed graph.
  bool openGraph(const QString &path);
  // Opens the view plug-in `name` on the graph with `state`; null, after telling the user, when
  // no view has that name, no graph is open or the view cannot be shown.
  OpenView *openView(const QString &name, const dov::DataSet &state = dov::DataSet());
  void closeView(OpenView *view);
  // Writes the graph as GraphML; from then on the graph is that file.
  bool saveGraph(const QString &path);
  bool saveSession(const QString &path);
  // Opens the session's graph and views; false when nothing of it could be restored. What
  // could not be restored is reported.
  bool openSession(const QString &path);

  // The geographic view when it is loaded, else the plain one, else none.
  static QString defaultViewName();

  dov::Graph *graph() const { return currentGraph.get(); }
  QString graphPath() const { return currentPath; }
  bool isGraphModified() const;
  const std::vector<std::unique_ptr<OpenView>> &openViews() const { return views; }
  // The view of the current tab; null on the summary.
  OpenView *currentView() const;
  void setCurrentView(OpenView *view);
  QToolBar *toolBar() const { return tools; }

signals:
  // Each problem told to the user, as written to the standard error.
  void problemReported(const QString &text);

public slots:
  void chooseGraphFile();
  bool chooseGraphFileToSave();
  void chooseSessionFileToOpen();
  void chooseSessionFileToSave();

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void createMenus();
  void fillViewMenu();
  void showCurrentView();
  void updateTitle();
  // True when the graph may be let go: unchanged, saved, or the user discards the changes.
  bool mayReplaceGraph();
  void closeAllViews();
  // Written to the standard error and shown in the window; a message box and the questions only
  // appear in an interactive run (dov::interactiveMessages()).
  void reportProblem(const QString &title, const QString &text);

  GraphSummary *summary;
  PluginListPanel *pluginList;
  QTabWidget *tabs;
  QDockWidget *pluginsDock;
  QDockWidget *settingsDock;
  QStackedWidget *settingsStack;
  QToolBar *tools;
  QMenu *viewMenu;
  QAction *centerViewAction = nullptr;
  QAction *closeViewAction = nullptr;
  GraphChangeWatcher *changes;
  std::unique_ptr<dov::Graph> currentGraph;
  QString currentPath;
  std::vector<std::unique_ptr<OpenView>> views;
};

#endif
