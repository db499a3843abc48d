/*
 * Builds an edge from a series of clicks, with a preview line drawn until it is finished. A click
 * is a left press and release close together; click() then starts the edge, adds a bend or adds
 * the edge to the graph. A valid source marks an edge in progress, and clear() returns to idle.
 * Left button events and moves are passed on, so other components can still use them for panning.
 */
#include "dovrel/gui/interactors/MouseEdgeBuilder.h"

#include "dovrel/gui/interactors/GraphInScene.h"
#include "dovrel/gui/interactors/OverlayPainter.h"
#include "dovrel/ogl/GlMainWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace dov {

bool MouseEdgeBuilder::eventFilter(QObject *watched, QEvent *event) {
  auto *widget = qobject_cast<GlMainWidget *>(watched);
  if (!widget)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::RightButton && isBuilding()) {
      cancel(widget);
      // Remembers to consume the matching release too, or other handlers would get a right release
      // without its press.
      cancelPressed = true;
      return true;
    }
    if (mouse->button() == Qt::LeftButton) {
      pressed = true;
      pressedAt = mouse->pos();
    }
    return false;
  }
  case QEvent::MouseButtonRelease: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::RightButton && cancelPressed) {
      cancelPressed = false;
      return true;
    }
    if (mouse->button() != Qt::LeftButton || !pressed)
      return false;
    pressed = false;
    // With a drag distance of 10, a shift of (3, 4) sums to 7 and is a click, while (6, 5) sums to
    // 11 and is a drag.
    if ((mouse->pos() - pressedAt).manhattanLength() < QApplication::startDragDistance())
      click(widget, mouse->pos());
    return false;
  }
  case QEvent::MouseMove:
    pointer = static_cast<QMouseEvent *>(event)->pos();
    if (isBuilding())
      widget->draw(false);
    return false;
  case QEvent::KeyPress:
    if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape || !isBuilding())
      return false;
    cancel(widget);
    return true;
  default:
    return false;
  }
}

void MouseEdgeBuilder::click(GlMainWidget *widget, const QPoint &point) {
  const GraphInScene graph(widget);
  if (!graph.isValid())
    return;
  // The source may have been deleted since its click; this click then counts as a first one.
  if (isBuilding() && !graph.getGraph()->isElement(source))
    clear();
  pointer = point;
  SelectedEntity picked;
  const bool onNode = graph.pick(point, picked, true, false);
  if (!isBuilding()) {
    if (onNode)
      source = picked.getNode();
  } else if (!onNode) {
    bends.push_back(graph.toWorld(point));
  } else if (picked.getNode() != source || !bends.empty()) {
    // Reached for another node, or for the source itself once there is a bend. Observers are held
    // so that they are not told of the edge before its bends are set.
    Observable::holdObservers();
    const edge added = graph.getGraph()->addEdge(source, picked.getNode());
    graph.layout()->setEdgeValue(added, bends);
    Observable::unholdObservers();
    clear();
  }
  widget->draw(false);
}

void MouseEdgeBuilder::cancel(GlMainWidget *widget) {
  clear();
  widget->draw(false);
}

bool MouseEdgeBuilder::draw(GlMainWidget *widget) {
  const GraphInScene graph(widget);
  if (!isBuilding() || !graph.isValid() || !graph.getGraph()->isElement(source))
    return false;
  std::vector<QPointF> line{graph.toWidget(graph.layout()->getNodeValue(source))};
  for (const Coord &bend : bends)
    line.push_back(graph.toWidget(bend));
  // The pointer is already in widget pixels, unlike the source and the bends.
  line.push_back(pointer);
  OverlayPainter painter(widget);
  painter.polyline(line, Color(40, 90, 180, 230), 2);
  for (std::size_t i = 1; i + 1 < line.size(); ++i)
    painter.handle(line[i], 6, Color(240, 173, 78));
  return true;
}

void MouseEdgeBuilder::clear() {
  source = node();
  bends.clear();
  // A left press still waiting for its release no longer counts as a click.
  pressed = false;
}

} // namespace dov
