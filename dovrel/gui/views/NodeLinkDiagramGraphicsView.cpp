/*
 * Hosts a GlMainWidget in a graphics scene, as an item that each resize stretches to the whole
 * viewport.
 */
#include "dovrel/gui/views/NodeLinkDiagramGraphicsView.h"

#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"

#include <QGraphicsScene>

namespace dov {

NodeLinkDiagramGraphicsView::NodeLinkDiagramGraphicsView(View *view, QWidget *parent)
    : QGraphicsView(new QGraphicsScene, parent),
      glViewport(
          new QGLWidget(GlMainWidget::defaultFormat(), this, GlMainWidget::getFirstQGLWidget())),
      glMainWidget(new GlMainWidget(nullptr, view)),
      glItem(new GlMainWidgetGraphicsItem(glMainWidget, 512, 512)) {
  // QGraphicsView does not own the scene it is given, so the scene is made a child and goes with
  // the view.
  scene()->setParent(this);
  setViewport(glViewport);
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  setFrameStyle(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scene()->addItem(glItem);
  glItem->setPos(0, 0);
  glItem->setFocus();
}

NodeLinkDiagramGraphicsView::~NodeLinkDiagramGraphicsView() {
  // The item refers to the widget: it goes first.
  delete glItem;
  delete glMainWidget;
}

void NodeLinkDiagramGraphicsView::resizeEvent(QResizeEvent *event) {
  QGraphicsView::resizeEvent(event);
  const QSize size = viewport()->size();
  // The scene rectangle equals the viewport in pixels, so with the item at (0, 0) one scene unit
  // is one pixel and nothing scrolls.
  scene()->setSceneRect(0, 0, size.width(), size.height());
  glItem->resize(size.width(), size.height());
  emit resized();
}

} // namespace dov
