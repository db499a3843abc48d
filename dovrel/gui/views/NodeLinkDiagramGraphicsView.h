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
// on it and receive the item's events.
class NodeLinkDiagramGraphicsView : public QGraphicsView {
  Q_OBJECT
public:
  explicit NodeLinkDiagramGraphicsView(View *view, QWidget *parent = nullptr);
  ~NodeLinkDiagramGraphicsView() override;

  GlMainWidget *getGlMainWidget() const { return glMainWidget; }
  GlMainWidgetGraphicsItem *getGlMainWidgetItem() const { return glItem; }
  QGLWidget *getGLWidget() const { return glViewport; }

signals:
  // The viewport, and the scene item with it, changed size.
  void resized();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QGLWidget *glViewport;
  GlMainWidget *glMainWidget;
  GlMainWidgetGraphicsItem *glItem;
};

} // namespace dov

#endif
