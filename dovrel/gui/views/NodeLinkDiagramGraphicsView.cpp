#include "dovrel/gui/views/NodeLinkDiagramGraphicsView.h"

#include "dovrel/gui/View.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QMenu>
#include <QMouseEvent>

namespace dov {

NodeLinkDiagramGraphicsView::NodeLinkDiagramGraphicsView(View *view, QWidget *parent)
    : QGraphicsView(new QGraphicsScene, parent), view(view),
      glViewport(new QGLWidget(GlMainWidget::defaultFormat(), this,
                               GlMainWidget::getFirstQGLWidget())),
      glMainWidget(new GlMainWidget(nullptr, view)),
      glItem(new GlMainWidgetGraphicsItem(glMainWidget, 512, 512)) {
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
  // Installed before any interactor, so that interactors see the widget's events first.
  glMainWidget->installEventFilter(this);
}

NodeLinkDiagramGraphicsView::~NodeLinkDiagramGraphicsView() {
  // The item refers to the widget: it goes first.
  delete glItem;
  delete glMainWidget;
}

void NodeLinkDiagramGraphicsView::resizeEvent(QResizeEvent *event) {
  QGraphicsView::resizeEvent(event);
  const QSize size = viewport()->size();
  scene()->setSceneRect(0, 0, size.width(), size.height());
  glItem->resize(size.width(), size.height());
}

bool NodeLinkDiagramGraphicsView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == glMainWidget && event->type() == QEvent::MouseButtonPress)
    rightPressFree = static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
  return false;
}

void NodeLinkDiagramGraphicsView::contextMenuEvent(QContextMenuEvent *event) {
  QGraphicsView::contextMenuEvent(event);
  if (event->isAccepted())
    return; // a scene item took it
  const bool fromMouse = event->reason() == QContextMenuEvent::Mouse;
  if ((fromMouse && !rightPressFree) || !view)
    return;
  rightPressFree = false;
  QMenu menu(this);
  view->showContextMenu(&menu, mapToScene(event->pos()));
  if (!menu.isEmpty())
    menu.exec(event->globalPos());
  event->accept();
}

} // namespace dov
