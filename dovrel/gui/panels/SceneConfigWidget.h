#ifndef DOVREL_GUI_PANELS_SCENECONFIGWIDGET_H
#define DOVREL_GUI_PANELS_SCENECONFIGWIDGET_H

#include <QPointer>
#include <QWidget>

#include <memory>

class Ui_SceneConfigWidgetData;

namespace dov {

class GlMainWidget;

// The scene settings of a GlMainWidget: its background colour and what the graph renderer offers
// (nodes and edges shown, edge colours taken from their ends, edge widths, selection colour).
// Every change applies at once and redraws the widget. Without a graph in the scene the graph
// settings are disabled.
class SceneConfigWidget : public QWidget {
  Q_OBJECT
public:
  explicit SceneConfigWidget(QWidget *parent = nullptr);
  ~SceneConfigWidget() override;

  // Shows the settings of `widget`'s scene (again, when it is the current one).
  void setGlMainWidget(GlMainWidget *widget);
  GlMainWidget *glMainWidget() const;

public slots:
  // Reads the settings back from the scene.
  void resetChanges();

private:
  void applyBackground();
  void applyGraphSettings();

  std::unique_ptr<Ui_SceneConfigWidgetData> ui;
  QPointer<GlMainWidget> widget;
  bool reading = false;
};

} // namespace dov

#endif
