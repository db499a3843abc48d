#ifndef DOVREL_GUI_INTERACTORS_MOUSEEDGEBENDEDITOR_H
#define DOVREL_GUI_INTERACTORS_MOUSEEDGEBENDEDITOR_H

#include "dovrel/core/Element.h"
#include "dovrel/gui/InteractorComponent.h"

#include <QPoint>

namespace dov {

class GraphInScene;

// Edits the bends of one edge. A left click on an edge makes it the edited edge: it is
// highlighted and each bend shows a handle. Dragging a handle moves its bend; Shift + click on a
// handle removes the bend; a double click on an edge adds a bend there, on the segment under the
// pointer. A click on empty space ends the editing, and presses there are left to the navigator
// below (so a drag pans).
class MouseEdgeBendEditor : public InteractorComponent {
  Q_OBJECT
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool draw(GlMainWidget *widget) override;
  void clear() override;

  edge editedEdge() const { return edited; }

private:
  bool press(GlMainWidget *widget, const QPoint &point, Qt::KeyboardModifiers modifiers);
  bool doubleClick(GlMainWidget *widget, const QPoint &point);
  // The bend whose handle is under the point, or -1.
  int handleAt(const GraphInScene &graph, const QPoint &point) const;
  // Drops the edited edge when it no longer exists.
  bool hasEditedEdge(const GraphInScene &graph);

  edge edited;
  int draggedBend = -1;
};

} // namespace dov

#endif
