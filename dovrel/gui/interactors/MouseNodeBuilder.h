#ifndef DOVREL_GUI_INTERACTORS_MOUSENODEBUILDER_H
#define DOVREL_GUI_INTERACTORS_MOUSENODEBUILDER_H

#include "dovrel/gui/InteractorComponent.h"

#include <QPoint>

namespace dov {

// Adds a node where the user clicks with the left button, at the world point under the pointer, in
// the layout the scene's graph is drawn with. Presses, moves and releases are not consumed, so a
// navigator below still pans with a drag; only a click that stayed in place adds a node.
class MouseNodeBuilder : public InteractorComponent {
  Q_OBJECT
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void clear() override { pressed = false; }

private:
  bool pressed = false;
  QPoint pressedAt;
};

} // namespace dov

#endif
