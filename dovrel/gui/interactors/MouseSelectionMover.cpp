/*
 * Drags the selected elements by shifting their layout values with each mouse move. startMoving
 * runs on the press and collects the nodes and edges to move, moveBy applies each step, and the
 * release empties the lists. Between events the component keeps those lists and the last world
 * position. Events are consumed just while a move is starting or under way.
 */
#include "dovrel/gui/interactors/MouseSelectionMover.h"

#include "dovrel/gui/interactors/GraphInScene.h"
#include "dovrel/ogl/GlMainWidget.h"

#include <QMouseEvent>

namespace dov {

bool MouseSelectionMover::eventFilter(QObject *watched, QEvent *event) {
  auto *widget = qobject_cast<GlMainWidget *>(watched);
  if (!widget)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    const GraphInScene graph(widget);
    if (mouse->button() != Qt::LeftButton || !graph.isValid())
      return false;
    if (!startMoving(graph, mouse->pos(), mouse->modifiers()))
      return false;
    widget->draw(false);
    return true;
  }
  case QEvent::MouseMove: {
    if (!moving)
      return false;
    const GraphInScene graph(widget);
    // Without a valid graph the collected elements have no layout to write to, so the drag is
    // dropped.
    if (!graph.isValid()) {
      clear();
      return false;
    }
    const Coord now = graph.toWorld(static_cast<QMouseEvent *>(event)->pos());
    // Steps are relative to the previous move: a drag through world x 10, 12 and 15 shifts by 2,
    // then by 3. Without the update of last below, earlier steps would be added again.
    moveBy(graph, now - last);
    last = now;
    widget->draw(false);
    return true;
  }
  case QEvent::MouseButtonRelease:
    if (!moving || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
      return false;
    clear();
    return true;
  default:
    return false;
  }
}

bool MouseSelectionMover::startMoving(const GraphInScene &graph, const QPoint &point,
                                      Qt::KeyboardModifiers modifiers) {
  SelectedEntity picked;
  if (!graph.pick(point, picked))
    return false;
  BooleanProperty *selection = graph.selection();
  const bool isNode = picked.getEntityType() == SelectedEntity::NODE_SELECTED;
  const bool selected = isNode ? selection->getNodeValue(picked.getNode())
                               : selection->getEdgeValue(picked.getEdge());
  if (!selected) {
    // With Shift or Ctrl the press is refused before anything changes, so a selector can add or
    // toggle the element.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))
      return false;
    Observable::holdObservers();
    selection->setAllNodeValue(false);
    selection->setAllEdgeValue(false);
    if (isNode)
      selection->setNodeValue(picked.getNode(), true);
    else
      selection->setEdgeValue(picked.getEdge(), true);
    Observable::unholdObservers();
  }
  Graph *g = graph.getGraph();
  // The lists are filled once per press, so a later change of the selection does not alter the
  // running drag.
  movedNodes.clear();
  movedEdges.clear();
  for (node n : g->nodes())
    if (selection->getNodeValue(n))
      movedNodes.push_back(n);
  // An edge with one selected end that is not itself selected keeps its bends in place. A selected
  // edge moves its bends even when its end nodes stay.
  for (edge e : g->edges())
    if (selection->getEdgeValue(e) ||
        (selection->getNodeValue(g->source(e)) && selection->getNodeValue(g->target(e))))
      movedEdges.push_back(e);
  last = graph.toWorld(point);
  moving = true;
  return true;
}

void MouseSelectionMover::moveBy(const GraphInScene &graph, const Coord &delta) {
  LayoutProperty *layout = graph.layout();
  Graph *g = graph.getGraph();
  Observable::holdObservers();
  for (node n : movedNodes)
    if (g->isElement(n))
      layout->setNodeValue(n, layout->getNodeValue(n) + delta);
  for (edge e : movedEdges) {
    // An edge without bends has nothing to shift; its ends follow the nodes.
    if (!g->isElement(e) || layout->getEdgeValue(e).empty())
      continue;
    std::vector<Coord> bends = layout->getEdgeValue(e);
    for (Coord &bend : bends)
      bend += delta;
    layout->setEdgeValue(e, bends);
  }
  Observable::unholdObservers();
}

void MouseSelectionMover::clear() {
  moving = false;
  movedNodes.clear();
  movedEdges.clear();
}

} // namespace dov
