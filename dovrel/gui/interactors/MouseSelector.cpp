/*
 * Changes the selection property from left clicks and drags on the widget. The press records the
 * position and the modifiers, moves may turn it into a drag, and the release calls selectAt or
 * selectIn accordingly. While a drag lasts, draw shows the rectangle between the two recorded
 * points. From press to release the moves are consumed, so handlers that run later do not see
 * them.
 */
#include "dovrel/gui/interactors/MouseSelector.h"

#include "dovrel/gui/interactors/GraphInScene.h"
#include "dovrel/gui/interactors/OverlayPainter.h"
#include "dovrel/ogl/GlMainWidget.h"

#include <QApplication>
#include <QMouseEvent>

namespace dov {

namespace {

// Unselects every node and edge.
void unselectAll(BooleanProperty *selection) {
  selection->setAllNodeValue(false);
  selection->setAllEdgeValue(false);
}

} // namespace

bool MouseSelector::eventFilter(QObject *watched, QEvent *event) {
  auto *widget = qobject_cast<GlMainWidget *>(watched);
  if (!widget)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !GraphInScene(widget).isValid())
      return false;
    pressed = true;
    dragging = false;
    start = current = mouse->pos();
    // The modifiers held at the press decide the result, even if the keys are let go before the
    // release.
    modifiers = mouse->modifiers();
    return true;
  }
  case QEvent::MouseMove: {
    if (!pressed)
      return false;
    current = static_cast<QMouseEvent *>(event)->pos();
    // The flag is not unset when the pointer comes back: with a drag distance of 10, moving 12
    // pixels out and returning to the start still ends as a rectangle.
    if ((current - start).manhattanLength() >= QApplication::startDragDistance())
      dragging = true;
    if (dragging)
      widget->draw(false);
    return true;
  }
  case QEvent::MouseButtonRelease: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (!pressed || mouse->button() != Qt::LeftButton)
      return false;
    current = mouse->pos();
    const GraphInScene graph(widget);
    if (graph.isValid()) {
      // Clearing and setting the selection takes several calls, so observers are held around them.
      Observable::holdObservers();
      if (dragging)
        selectIn(graph, QRect(start, current));
      else
        selectAt(graph, current);
      Observable::unholdObservers();
    }
    // Done even when the graph has become invalid, and before the redraw, so that draw finds no
    // drag and the rectangle disappears.
    clear();
    widget->draw(false);
    return true;
  }
  default:
    return false;
  }
}

void MouseSelector::selectAt(const GraphInScene &graph, const QPoint &point) {
  BooleanProperty *selection = graph.selection();
  SelectedEntity picked;
  const bool found = graph.pick(point, picked);
  // Ctrl is tested first and wins over Shift. The picked type decides what is toggled, and the
  // rest of the selection is left alone.
  if (modifiers & Qt::ControlModifier) {
    if (picked.getEntityType() == SelectedEntity::NODE_SELECTED)
      selection->setNodeValue(picked.getNode(), !selection->getNodeValue(picked.getNode()));
    else if (picked.getEntityType() == SelectedEntity::EDGE_SELECTED)
      selection->setEdgeValue(picked.getEdge(), !selection->getEdgeValue(picked.getEdge()));
    return;
  }
  // Runs before the test for a hit, so a plain click on empty space empties the selection.
  if (!(modifiers & Qt::ShiftModifier))
    unselectAll(selection);
  if (!found)
    return;
  if (picked.getEntityType() == SelectedEntity::NODE_SELECTED)
    selection->setNodeValue(picked.getNode(), true);
  else
    selection->setEdgeValue(picked.getEdge(), true);
}

void MouseSelector::selectIn(const GraphInScene &graph, const QRect &rect) {
  BooleanProperty *selection = graph.selection();
  std::vector<node> nodes;
  std::vector<edge> edges;
  graph.pickRect(rect, nodes, edges);
  // The old selection must go before the new elements are set, or they would be cleared with it.
  if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier)))
    unselectAll(selection);
  for (node n : nodes)
    selection->setNodeValue(n, true);
  for (edge e : edges)
    selection->setEdgeValue(e, true);
}

bool MouseSelector::draw(GlMainWidget *widget) {
  if (!dragging)
    return false;
  OverlayPainter painter(widget);
  // A drag up or to the left gives a negative size: from (50, 40) to (20, 10) this becomes a 30 by
  // 30 rectangle at (20, 10).
  const QRectF rect = QRectF(start, current).normalized();
  painter.fillRect(rect, Color(70, 130, 220, 50));
  painter.strokeRect(rect, Color(40, 90, 180, 230));
  return true;
}

void MouseSelector::clear() {
  pressed = false;
  dragging = false;
}

} // namespace dov
