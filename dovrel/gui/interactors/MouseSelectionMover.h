#ifndef DOVREL_GUI_INTERACTORS_MOUSESELECTIONMOVER_H
#define DOVREL_GUI_INTERACTORS_MOUSESELECTIONMOVER_H

#include "dovrel/core/Coord.h"
#include "dovrel/core/Element.h"
#include "dovrel/gui/InteractorComponent.h"

#include <vector>

namespace dov {

class GraphInScene;

// Moves the selection with the pointer. A left press on a selected node or edge starts moving
// every selected node, and the bends of every edge that is selected or runs between two selected
// nodes, so that they follow the pointer until the release. A press on an unselected node or edge
// (without Shift or Ctrl) selects it alone first, so that it can be dragged at once; other presses
// are left to the components below (a selector, a navigator).
class MouseSelectionMover : public InteractorComponent {
  Q_OBJECT
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void clear() override;

private:
  bool startMoving(const GraphInScene &graph, const QPoint &point, Qt::KeyboardModifiers modifiers);
  void moveBy(const GraphInScene &graph, const Coord &delta);

  bool moving = false;
  Coord last;
  std::vector<node> movedNodes;
  std::vector<edge> movedEdges;
};

} // namespace dov

#endif
