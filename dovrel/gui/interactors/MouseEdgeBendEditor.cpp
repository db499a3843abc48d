/*
 * Turns mouse events on a GlMainWidget into changes of one edge's bends in the layout. A press
 * picks the edited edge or grabs a handle, moves rewrite the grabbed bend, and a double click
 * inserts a new one. The edited edge and the index of the dragged bend persist between events, so
 * both are checked against the graph before use. Hits are tested in widget pixels, while bends are
 * stored in world coordinates.
 */
#include "dovrel/gui/interactors/MouseEdgeBendEditor.h"

#include "dovrel/gui/interactors/GraphInScene.h"
#include "dovrel/gui/interactors/OverlayPainter.h"
#include "dovrel/ogl/GlMainWidget.h"

#include <QMouseEvent>
#include <QVector2D>

#include <limits>

namespace dov {

namespace {

// In widget pixels; handleAt derives its hit area from the same value that draw uses.
constexpr float kHandleSide = 8;

// Distance from p to the segment [a, b].
double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b) {
  const QVector2D ab(b - a), ap(p - a);
  const float length = ab.lengthSquared();
  // t is the position of p's projection along the segment, clamped to its ends. With a = (0, 0), b
  // = (10, 0) and p = (13, 4), 130 / 100 is clamped to 1, so the distance is taken to b and is 5.
  // A segment of zero length gives t = 0 and avoids the division.
  const float t = length > 0 ? std::clamp(QVector2D::dotProduct(ap, ab) / length, 0.f, 1.f) : 0.f;
  return QVector2D(p - (a + (ab * t).toPointF())).length();
}

} // namespace

bool MouseEdgeBendEditor::eventFilter(QObject *watched, QEvent *event) {
  auto *widget = qobject_cast<GlMainWidget *>(watched);
  if (!widget)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    return mouse->button() == Qt::LeftButton && press(widget, mouse->pos(), mouse->modifiers());
  }
  // Qt sends this event in place of the second press, so the first press has already gone through
  // press().
  case QEvent::MouseButtonDblClick: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    return mouse->button() == Qt::LeftButton && doubleClick(widget, mouse->pos());
  }
  case QEvent::MouseMove: {
    const GraphInScene graph(widget);
    // hasEditedEdge comes last because it needs a valid graph; if the edge is gone it also ends
    // the drag.
    if (draggedBend < 0 || !graph.isValid() || !hasEditedEdge(graph))
      return false;
    std::vector<Coord> bends = graph.layout()->getEdgeValue(edited);
    // The bends may have been changed elsewhere since the press, which would leave the index past
    // the end.
    if (draggedBend >= static_cast<int>(bends.size())) {
      draggedBend = -1;
      return false;
    }
    bends[draggedBend] = graph.toWorld(static_cast<QMouseEvent *>(event)->pos());
    graph.layout()->setEdgeValue(edited, bends);
    widget->draw(false);
    return true;
  }
  case QEvent::MouseButtonRelease:
    if (draggedBend < 0 || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
      return false;
    draggedBend = -1;
    return true;
  default:
    return false;
  }
}

bool MouseEdgeBendEditor::press(GlMainWidget *widget, const QPoint &point,
                                Qt::KeyboardModifiers modifiers) {
  const GraphInScene graph(widget);
  if (!graph.isValid())
    return false;
  if (hasEditedEdge(graph)) {
    // Handles are tested before picking: they lie over the edge, and a pick would start no drag.
    const int bend = handleAt(graph, point);
    if (bend >= 0) {
      if (modifiers & Qt::ShiftModifier) {
        std::vector<Coord> bends = graph.layout()->getEdgeValue(edited);
        bends.erase(bends.begin() + bend);
        graph.layout()->setEdgeValue(edited, bends);
      } else {
        draggedBend = bend;
      }
      widget->draw(false);
      return true;
    }
  }
  SelectedEntity picked;
  const bool onEdge = graph.pick(point, picked, false, true);
  const edge previous = edited;
  // A miss stores an invalid edge, which ends the editing, and the false result lets the press
  // travel on.
  edited = onEdge ? picked.getEdge() : edge();
  if (edited != previous)
    widget->draw(false);
  return onEdge;
}

bool MouseEdgeBendEditor::doubleClick(GlMainWidget *widget, const QPoint &point) {
  const GraphInScene graph(widget);
  SelectedEntity picked;
  if (!graph.isValid() || !graph.pick(point, picked, false, true))
    return false;
  edited = picked.getEdge();
  // The new bend goes into the drawn segment nearest to the pointer.
  const std::vector<Coord> line = graph.edgePoints(edited);
  std::size_t segment = 0;
  double nearest = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    // Both ends are mapped to widget pixels, the unit of the pointer, so the nearest segment is
    // the one that looks nearest at any zoom.
    const double distance =
        distanceToSegment(point, graph.toWidget(line[i]), graph.toWidget(line[i + 1]));
    if (distance < nearest) {
      nearest = distance;
      segment = i;
    }
  }
  std::vector<Coord> bends = graph.layout()->getEdgeValue(edited);
  // Segment i ends at bend i, so inserting at i keeps the order along the edge. With bends A and B
  // the line is source, A, B, target: a click near A-B gives i = 1 and the order A, new, B, while
  // one near B-target gives i = 2 and appends.
  bends.insert(bends.begin() + static_cast<std::ptrdiff_t>(segment), graph.toWorld(point));
  graph.layout()->setEdgeValue(edited, bends);
  widget->draw(false);
  return true;
}

int MouseEdgeBendEditor::handleAt(const GraphInScene &graph, const QPoint &point) const {
  const std::vector<Coord> &bends = graph.layout()->getEdgeValue(edited);
  // The last drawn handle lies on top: search from the end.
  for (int i = static_cast<int>(bends.size()) - 1; i >= 0; --i) {
    const QPointF offset = graph.toWidget(bends[i]) - QPointF(point);
    // Half of 8 plus 1 accepts offsets up to 5 pixels on both axes: a handle at (100, 50) is hit
    // from (105, 46) but not from (106, 50).
    if (std::abs(offset.x()) <= kHandleSide / 2 + 1 && std::abs(offset.y()) <= kHandleSide / 2 + 1)
      return i;
  }
  return -1;
}

bool MouseEdgeBendEditor::hasEditedEdge(const GraphInScene &graph) {
  // Clearing makes the edge invalid, so the return below then gives false and callers can skip
  // further checks.
  if (edited.isValid() && !graph.getGraph()->isElement(edited))
    clear();
  return edited.isValid();
}

bool MouseEdgeBendEditor::draw(GlMainWidget *widget) {
  const GraphInScene graph(widget);
  if (!graph.isValid() || !hasEditedEdge(graph))
    return false;
  std::vector<QPointF> line;
  for (const Coord &point : graph.edgePoints(edited))
    line.push_back(graph.toWidget(point));
  OverlayPainter painter(widget);
  painter.polyline(line, Color(40, 90, 180, 200), 2);
  // The first and last points are the edge's ends, not bends, so they get no handle; a line of two
  // points shows none.
  for (std::size_t i = 1; i + 1 < line.size(); ++i)
    painter.handle(line[i], kHandleSide, Color(240, 173, 78));
  return true;
}

void MouseEdgeBendEditor::clear() {
  edited = edge();
  // The index refers to the bends of the edited edge and means nothing without it.
  draggedBend = -1;
}

} // namespace dov
