#ifndef DOVREL_GUI_MOUSENKEYSNAVIGATOR_H
#define DOVREL_GUI_MOUSENKEYSNAVIGATOR_H

#include "dovrel/gui/InteractorComponent.h"

#include <QPoint>

namespace dov {

class GlMainWidget;

// The standard way around a scene: drag with the left button to pan (with Ctrl held, or on a 3D
// camera with the right button, to turn the scene), wheel to zoom about the pointer, arrow keys to
// pan, Page Up / Page Down or + / - to zoom. The middle button pans too, so that tools which take
// the left button for themselves still leave a way to pan. Works on the GlMainWidget it is
// installed on.
class MouseNKeysNavigator : public InteractorComponent {
  Q_OBJECT
public:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void clear() override { dragging = Drag::None; }

private:
  enum class Drag { None, Pan, Rotate };

  bool mouseEvent(GlMainWidget *widget, QEvent *event);
  bool keyEvent(GlMainWidget *widget, QEvent *event);

  Drag dragging = Drag::None;
  QPoint last;
};

} // namespace dov

#endif
