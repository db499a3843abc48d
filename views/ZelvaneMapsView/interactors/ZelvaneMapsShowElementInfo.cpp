/*
 * Picks the element under the pointer and shows its properties in a panel embedded in the view's
 * scene. viewChanged() must have supplied a view with a graphics view before anything can be
 * picked. From then on eventFilter() drives the work: a move only updates the cursor, while a left
 * press hides the old panel, picks, builds a model for the element, and calls showPanel() and then
 * placeAndFadeIn(). The panel, its scene item and the view are held by guarded pointers, because
 * the scene or the application may delete them first, so the entry points test them before use.
 */
#include "views/ZelvaneMapsView/interactors/ZelvaneMapsShowElementInfo.h"

#include "dovrel/gui/models/DovrelItemDelegate.h"
#include "dovrel/gui/models/GlSimpleEntityItemModel.h"
#include "dovrel/gui/models/GraphEdgeElementModel.h"
#include "dovrel/gui/models/GraphNodeElementModel.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "views/ZelvaneMapsView/interactors/ElementInformationsWidget.h"
#include "views/ZelvaneMapsView/scene/ZelvaneMapsGraphicsView.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLayout>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTableView>

#include <vector>

namespace dov {

namespace {

// How long the panel takes to fade in, in milliseconds.
constexpr int kFadeInDuration = 100;
// Room left under the two rows of a polygon's table.
constexpr int kPolygonPanelSlack = 10;

// Guards the cast to QMouseEvent in eventFilter(); wheel events are left out because they are a
// different class.
bool isMouseEvent(QEvent::Type type) {
  switch (type) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
    return true;
  default:
    return false;
  }
}

} // namespace

ZelvaneMapsShowElementInfo::ZelvaneMapsShowElementInfo()
    : _informationsWidget(new ElementInformationsWidget), itemDelegate(new DovrelItemDelegate) {
  // Events on the panel itself then also pass through eventFilter(), which tells them apart by the
  // widget argument.
  _informationsWidget->installEventFilter(this);
  _informationsWidget->tableView->setItemDelegate(itemDelegate.get());
  _informationsWidgetItem = new QGraphicsProxyWidget;
  // The proxy item takes ownership of the panel, so deleting the item deletes both.
  _informationsWidgetItem->setWidget(_informationsWidget);
  _informationsWidgetItem->hide();
}

ZelvaneMapsShowElementInfo::~ZelvaneMapsShowElementInfo() {
  // The item owns the panel; the delegate must outlive the table that uses it.
  delete _informationsWidgetItem;
}

QTableView *ZelvaneMapsShowElementInfo::tableView() const {
  return _informationsWidget ? _informationsWidget->tableView : nullptr;
}

QGraphicsProxyWidget *ZelvaneMapsShowElementInfo::panelItem() const {
  return _informationsWidgetItem;
}

void ZelvaneMapsShowElementInfo::viewChanged(View *view) {
  // The old view is disconnected first, so its graph changes no longer close the panel, and
  // setting the same view again does not leave two connections.
  if (_view && _informationsWidgetItem) {
    disconnect(_view, &View::graphSet, _informationsWidgetItem, &QGraphicsWidget::close);
  }
  _view = qobject_cast<ZelvaneMapsView *>(view);
  if (!_view || !_informationsWidgetItem) {
    return;
  }
  connect(_view, &View::graphSet, _informationsWidgetItem, &QGraphicsWidget::close);
  // A view made only to read its plug-in information has no graphics view.
  ZelvaneMapsGraphicsView *graphicsView = _view->getZelvaneMapGraphicsView();
  // Adding an item to another scene removes it from its earlier one, so the panel follows the
  // view; the test skips an item that is already in place.
  if (graphicsView && graphicsView->scene() &&
      _informationsWidgetItem->scene() != graphicsView->scene()) {
    graphicsView->scene()->addItem(_informationsWidgetItem);
  }
}

// Undoes what eventFilter() leaves visible, the question-mark cursor and the panel; the table
// keeps its last model until showPanel() replaces it.
void ZelvaneMapsShowElementInfo::clear() {
  if (_view && _view->getZelvaneMapGraphicsView()) {
    _view->getZelvaneMapGraphicsView()->getGlMainWidget()->setCursor(QCursor());
  }
  if (_informationsWidgetItem) {
    _informationsWidgetItem->hide();
  }
}

bool ZelvaneMapsShowElementInfo::pick(int x, int y, SelectedEntity &selectedEntity) {
  if (!_view || !_view->getZelvaneMapGraphicsView()) {
    return false;
  }
  GlMainWidget *glWidget = _view->getZelvaneMapGraphicsView()->getGlMainWidget();
  // Nodes and edges are tried first, so one drawn over a polygon wins; only a miss falls back to
  // the other scene entities, of which the first is taken.
  if (glWidget->pickNodesEdges(x, y, selectedEntity, nullptr)) {
    return true;
  }
  std::vector<SelectedEntity> entities;
  if (glWidget->pickGlEntities(x, y, entities, nullptr)) {
    selectedEntity = entities.front();
    return true;
  }
  return false;
}

bool ZelvaneMapsShowElementInfo::eventFilter(QObject *widget, QEvent *e) {
  if (!_informationsWidget || !_informationsWidgetItem) {
    return false;
  }
  // The panel keeps wheel turns and presses to itself: they must not reach what lies under it.
  if (widget == _informationsWidget &&
      (e->type() == QEvent::Wheel || e->type() == QEvent::MouseButtonPress)) {
    return true;
  }
  // A wheel turn outside the panel closes it, since zooming would move the element away from it,
  // and is passed on so that the zoom still happens.
  if (_informationsWidget->isVisible() && e->type() == QEvent::Wheel) {
    _informationsWidgetItem->hide();
    return false;
  }
  if (!isMouseEvent(e->type()) || !_view || !_view->getZelvaneMapGraphicsView()) {
    return false;
  }
  auto *mouse = static_cast<QMouseEvent *>(e);

  if (e->type() == QEvent::MouseMove) {
    // Each move picks afresh, and the event is passed on so that a drag in progress continues.
    SelectedEntity hovered;
    const QCursor cursor = pick(mouse->x(), mouse->y(), hovered) ? QCursor(Qt::WhatsThisCursor)
                                                                 : QCursor();
    _view->getZelvaneMapGraphicsView()->getGlMainWidget()->setCursor(cursor);
    return false;
  }
  if (e->type() != QEvent::MouseButtonPress || mouse->button() != Qt::LeftButton) {
    return false;
  }

  // Hiding comes before picking, so a click on an empty spot closes the panel even though nothing
  // new is shown.
  if (_informationsWidgetItem->isVisible()) {
    _informationsWidgetItem->hide();
  }
  SelectedEntity picked;
  if (!pick(mouse->x(), mouse->y(), picked)) {
    return false;
  }

  switch (picked.getEntityType()) {
  case SelectedEntity::NODE_SELECTED:
  case SelectedEntity::EDGE_SELECTED: {
    const bool isNode = picked.getEntityType() == SelectedEntity::NODE_SELECTED;
    const unsigned id = picked.getComplexEntityId();
    // The model is a child of the panel: it is deleted with the panel at the latest, and
    // showPanel() recognises it by this parent when it is replaced. The cast gives both branches
    // of the conditional a common type.
    QAbstractItemModel *model =
        isNode ? static_cast<QAbstractItemModel *>(
                     new GraphNodeElementModel(_view->graph(), id, _informationsWidget))
               : new GraphEdgeElementModel(_view->graph(), id, _informationsWidget);
    showPanel((isNode ? tr("Node") : tr("Edge")) + " #" + QString::number(id), model);
    placeAndFadeIn(mouse->x(), mouse->y());
    return true;
  }
  case SelectedEntity::ENTITY_SELECTED: {
    // Picking can return other kinds of scene entity; those show no panel, and the click goes on
    // to other tools.
    auto *polygon = dynamic_cast<GlComplexPolygon *>(picked.getSimpleEntity());
    if (!polygon) {
      return false;
    }
    GlComposite *owner = polygon->getParent();
    const QString name = owner ? QString::fromStdString(owner->findKey(polygon)) : QString();
    auto *model = new GlSimpleEntityItemModel(polygon, _informationsWidget);
    // A change made through the table alters the polygon itself, so the view has to be redrawn to
    // show it.
    connect(model, &GlSimpleEntityItemModel::entityChanged, this,
            &ZelvaneMapsShowElementInfo::redrawView);
    showPanel(name, model);
    QTableView *table = _informationsWidget->tableView;
    // This must follow showPanel(), because the row heights come from the table's current model,
    // and precede placement, which reads the panel's size. With a label of 20, spacing of 6 and
    // two rows of 30, the limit is 20 + 6 + 60 + 10 = 96.
    _informationsWidget->setMaximumHeight(_informationsWidget->label->height() +
                                          _informationsWidget->layout()->spacing() +
                                          table->rowHeight(0) + table->rowHeight(1) +
                                          kPolygonPanelSlack);
    placeAndFadeIn(mouse->x(), mouse->y());
    return false;
  }
  default:
    return false;
  }
}

void ZelvaneMapsShowElementInfo::showPanel(const QString &title, QAbstractItemModel *model) {
  // An edit ended with Enter reaches the model through a queued call of the delegate: it lands on
  // the element it was made for before the table shows another one.
  QCoreApplication::sendPostedEvents(itemDelegate.get(), QEvent::MetaCall);
  _informationsWidgetItem->show();
  _informationsWidget->label->setText(title);
  QTableView *table = _informationsWidget->tableView;
  QAbstractItemModel *previous = table->model();
  table->setModel(model);
  // Later: events already posted for the earlier table may still refer to it.
  if (previous && previous->parent() == _informationsWidget) {
    previous->deleteLater();
  }
}

void ZelvaneMapsShowElementInfo::placeAndFadeIn(int x, int y) {
  const QRectF sceneRect = _view->graphicsView()->sceneRect();
  const QSizeF size = _informationsWidgetItem->size();
  qreal left = x;
  qreal top = y;
  // In a scene 800 wide, a panel of width 300 clicked at x = 600 would end at 900, so it is placed
  // at 300 with its right edge at the pointer. The vertical case works the same way.
  if (x + size.width() > sceneRect.width()) {
    left = static_cast<int>(x - size.width());
  }
  if (y + size.height() > sceneRect.height()) {
    top = static_cast<int>(y - size.height());
  }
  _informationsWidgetItem->setPos(left, top);

  // The animation has no parent and deletes itself when it stops, so no pointer to it is kept.
  auto *fadeIn = new QPropertyAnimation(_informationsWidgetItem, "opacity");
  fadeIn->setDuration(kFadeInDuration);
  fadeIn->setStartValue(0.0);
  fadeIn->setEndValue(1.0);
  fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

void ZelvaneMapsShowElementInfo::redrawView() {
  // A model can report an edit after the view has gone, in which case there is nothing to redraw.
  if (_view) {
    _view->draw(nullptr);
  }
}

} // namespace dov
