/*
 * Adds a node to the graph when a left press and release fall close together. The press is
 * remembered in the component, and the release decides whether it was a click. False is returned
 * in each case, so the same events can also drive panning.
 */
#include "dovrel/gui/interactors/MouseNodeBuilder.h"

#include "dovrel/gui/interactors/GraphInScene.h"
#include "dovrel/ogl/GlMainWidget.h"

#include <QApplication>
#include <QMouseEvent>

namespace dov {

bool MouseNodeBuilder::eventFilter(QObject *watched, QEvent *event) {
  auto *widget = qobject_cast<GlMainWidget *>(watched);
  if (!widget ||
      (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
    return false;
  auto *mouse = static_cast<QMouseEvent *>(event);
  if (mouse->button() != Qt::LeftButton)
    return false;
  if (event->type() == QEvent::MouseButtonPress) {
    pressed = true;
    pressedAt = mouse->pos();
    return false;
  }
  const bool click =
      pressed && (mouse->pos() - pressedAt).manhattanLength() < QApplication::startDragDistance();
  // Reset before the early return below, so a drag leaves no stale press behind.
  pressed = false;
  const GraphInScene graph(widget);
  if (!click || !graph.isValid())
    return false;
  // Observers are held until the new node has its position.
  Observable::holdObservers();
  const node added = graph.getGraph()->addNode();
  graph.layout()->setNodeValue(added, graph.toWorld(mouse->pos()));
  Observable::unholdObservers();
  widget->draw(true);
  return false;
}

} // namespace dov
