#ifndef DOVREL_GUI_VIEWS_NODELINKDIAGRAMVIEW_H
#define DOVREL_GUI_VIEWS_NODELINKDIAGRAMVIEW_H

#include "dovrel/gui/View.h"

#include "dovrel/gui/views/NodeLinkDiagramGraphicsView.h"

#include "dovrel/ogl/Camera.h"

#include <QPointer>

#include <optional>

class QAction;

namespace dov {

class GlMainWidget;
class PluginContext;
class SceneConfigWidget;
class SceneLayersConfigWidget;

// The framework's plain view, "Graph Drawing": the graph's nodes and edges drawn with its own
// "viewLayout", "viewSize", "viewShape" and "viewColor" properties on a white background, in a
// layer "Main" of a 2D scene, with the standard interactors. A graph whose nodes have no
// positions yet gets some first (InitialNodeLayout). A newly shown graph is centred, and centred
// again when the view changes size until the user moves the camera. The state record keeps the
// cameras ("cameras").
class NodeLinkDiagramView : public View {
  Q_OBJECT
public:
  static const char *const viewName;

  explicit NodeLinkDiagramView(const PluginContext *context = nullptr);
  ~NodeLinkDiagramView() override;

  DOV_PLUGIN_INFORMATION(viewName, "Dovrel Team", "12/2026",
                         "Draws the nodes and edges of any graph", "1.0", "View")

  QGraphicsView *graphicsView() const override;
  // The scene panel, then the layers panel.
  QList<QWidget *> configurationWidgets() const override;
  DataSet state() const override;
  QGraphicsItem *centralItem() const override;
  // The scene rendered at `size` (the view's size when invalid).
  QPixmap snapshot(const QSize &size = QSize()) const override;
  void setupUi() override;

  GlMainWidget *getGlMainWidget() const;

public slots:
  void draw(dov::PluginProgress *progress) override;
  // Fits the camera to the graph, with a small margin.
  void centerView() override;
  void setState(const dov::DataSet &state) override;
  void currentInteractorChanged(dov::Interactor *interactor) override;
  void graphChanged(dov::Graph *graph) override;
  void graphDeleted(dov::Graph *graph) override;

protected slots:
  void fillContextMenu(QMenu *menu, const QPointF &position) override;

private:
  // Builds the scene for the current graph: layer "Main" with the graph entity "Graph".
  void buildScene();
  void registerTriggers();
  // Centres again on a new size while the camera is still the one centring gave.
  void viewResized();

  // Null once the host has deleted it with its window.
  QPointer<NodeLinkDiagramGraphicsView> view;
  SceneConfigWidget *sceneConfigWidget = nullptr;
  SceneLayersConfigWidget *sceneLayersConfigWidget = nullptr;
  QAction *centerViewAction = nullptr;
  Graph *drawnGraph = nullptr;
  // The camera as the automatic centring left it, while the user has not moved it.
  std::optional<Camera> autoCentredCamera;
};

} // namespace dov

#endif
