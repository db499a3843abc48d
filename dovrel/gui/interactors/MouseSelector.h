#ifndef DOVREL_GUI_INTERACTORS_MOUSESELECTOR_H
#define DOVREL_GUI_INTERACTORS_MOUSESELECTOR_H

#include "dovrel/gui/InteractorComponent.h"

#include <QPoint>

namespace dov {

class GraphInScene;

// Selects nodes and edges in the selection property the scene's graph is drawn with. A left click
// selects the node or edge under the pointer alone (nothing on empty space); a left drag draws a
// rectangle and selects every node and edge it touches instead. With Shift held the click or the
// rectangle adds to the selection; with Ctrl held a click adds or removes the clicked element and
// a rectangle adds.
class MouseSelector : public InteractorComponent {
  Q_OBJECT
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
  bool draw(GlMainWidget *widget) override;
  void clear() override;

private:
  void selectAt(const GraphInScene &graph, const QPoint &point);
  void selectIn(const GraphInScene &graph, const QRect &rect);

  bool pressed = false;
  bool dragging = false;
  QPoint start;
  QPoint current;
  Qt::KeyboardModifiers modifiers;
};

} // namespace dov

#endif
