#ifndef ZELVANEMAPSVIEW_ZELVANEMAPVIEWNAVIGATOR_H
#define ZELVANEMAPSVIEW_ZELVANEMAPVIEWNAVIGATOR_H

#include "dovrel/gui/MouseNKeysNavigator.h"

namespace dov {
class Camera;
}

// Event handling of the geographic view's navigation, installed on the view's OpenGL widget. In
// the web-map modes every mouse and wheel event also goes to the web map, which pans and zooms
// itself (the scene follows it at the next repaint); only wheel events are consumed, so that each
// notch reaches the map once. In the polygon and globe
// modes a left-button drag and the arrow keys turn the camera about the scene origin and the wheel
// zooms about the middle of the widget; those events are consumed.
class ZelvaneMapViewNavigator : public dov::MouseNKeysNavigator {
  Q_OBJECT
public:
  bool eventFilter(QObject *widget, QEvent *e) override;

public slots:
  void viewChanged(dov::View *view) override;

private:
  // Turns the camera by the polar angle angle1 and the azimuth angle2 and makes it look at the
  // scene origin.
  static void rotateCamera(dov::Camera &camera, float angle1, float angle2);

  // Pointer position at the start of the drag or at the last rotation step.
  int x = 0;
  int y = 0;
  bool inRotation = false;
};

#endif
