#ifndef DOVREL_GUI_VIEWS_NODELINKDIAGRAMGRAPHICSVIEW_H
#define DOVREL_GUI_VIEWS_NODELINKDIAGRAMGRAPHICSVIEW_H

#include <QGraphicsView>

class QGLWidget;

namespace dov {

class GlMainWidget;
class GlMainWidgetGraphicsItem;
class View;

// The widget of the plain node-link view: a graphics view whose viewport is a GL widget sharing
// the framework's context, showing the scene of its GlMainWidget through a graphics item that
// always fills the viewport. The GlMainWidget itself is never shown; interactors are installed
// on it and receive the item's events. A context menu, filled by the owning view, opens on a
// right click that no interactor took for itself.
class NodeLinkDiagramGraphicsView : public QGraphicsView {
  Q_OBJECT
public:
  explicit NodeLinkDiagramGraphicsView(View *view, QWidget *parent = nullptr);
  ~NodeLinkDiagramGraphicsView() override;

  GlMainWidget *getGlMainWidget() const { return glMainWidget; }
  GlMainWidgetGraphicsItem *getGlMainWidgetItem() const { return glItem; }
  QGLWidget *getGLWidget() const { return glViewport; }

protected:
  void resizeEvent(QResizeEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  View *view;
  QGLWidget *glViewport;
  GlMainWidget *glMainWidget;
  GlMainWidgetGraphicsItem *glItem;
  // The last right press reached the GlMainWidget: no interactor consumed it.
  bool rightPressFree = false;
};

} // namespace dov

#endif
