#ifndef DOVREL_GUI_INTERACTORS_MOUSEEDGEBUILDER_H
#define DOVREL_GUI_INTERACTORS_MOUSEEDGEBUILDER_H

#include "dovrel/core/Coord.h"
#include "dovrel/core/Element.h"
#include "dovrel/gui/InteractorComponent.h"

#include <QPoint>

#include <vector>

namespace dov {

class GraphInScene;

// Adds an edge between two nodes clicked in turn with the left button. Clicks on empty space in
// between add bends where they fall; a line from the first node through the bends follows the
// pointer meanwhile. Escape or a right click gives the edge up. Clicking the first node again with
// no bend does nothing (a loop needs a bend to be seen). Drags are left to the navigator below,
// so the user can pan while drawing.
class MouseEdgeBuilder : public InteractorComponent {
  Q_OBJECT
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool draw(GlMainWidget *widget) override;
  void clear() override;

  // Whether an edge is being drawn (a first node was clicked).
  bool isBuilding() const { return source.isValid(); }

private:
  void click(GlMainWidget *widget, const QPoint &point);
  void cancel(GlMainWidget *widget);

  node source;
  std::vector<Coord> bends;
  QPoint pointer;
  QPoint pressedAt;
  bool pressed = false;
  bool cancelPressed = false;
};

} // namespace dov

#endif
