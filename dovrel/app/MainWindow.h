#ifndef DOVREL_APP_MAINWINDOW_H
#define DOVREL_APP_MAINWINDOW_H

#include "dovrel/core/plugin/PluginError.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class GraphSummary;
class PluginListPanel;

namespace dov {
class Graph;
}

// The application window: the open graph in the middle, the loaded plug-ins beside it.
class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget *parent = nullptr);
  ~MainWindow() override;

  // Problems are always written to the standard error and shown in the window; message boxes
  // only appear when someone is there to close them.
  void setInteractive(bool interactive);

  // Lists the plug-ins the lister holds and the failures met while loading them.
  void showPlugins(const std::vector<dov::PluginError> &failures, const QStringList &folders);
  // Replaces the open graph; false when the file cannot be read.
  bool openGraph(const QString &path);
  // False, after telling the user, when no view plug-in has that name.
  bool openView(const QString &name);

  dov::Graph *graph() const { return currentGraph.get(); }

public slots:
  void chooseGraphFile();

private:
  void createMenus();
  void reportProblem(const QString &title, const QString &text);

  GraphSummary *summary;
  PluginListPanel *pluginList;
  std::unique_ptr<dov::Graph> currentGraph;
  QString currentPath;
  bool interactive = true;
};

#endif
