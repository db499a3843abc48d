#ifndef DOVREL_APP_PLUGINLISTPANEL_H
#define DOVREL_APP_PLUGINLISTPANEL_H

#include "dovrel/core/plugin/PluginError.h"
#include "dovrel/core/plugin/PluginInformation.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The loaded plug-ins grouped by category, with the information of the selected one, and the
// libraries that failed to load with their reasons.
class PluginListPanel : public QWidget {
  Q_OBJECT
public:
  explicit PluginListPanel(QWidget *parent = nullptr);

  void showPlugins(const std::vector<dov::PluginInformation> &plugins,
                   const std::vector<dov::PluginError> &failures, const QStringList &folders);
  // Selects the plug-in of that name; false when it is not listed.
  bool selectPlugin(const QString &name);

private:
  void showDetails(QTreeWidgetItem *item);

  QTreeWidget *tree;
  QLabel *details;
  QLabel *folders;
  std::vector<dov::PluginInformation> pluginsShown;
  std::vector<dov::PluginError> failuresShown;
};

#endif
