#ifndef DOVREL_APP_WINDOWGRABBER_H
#define DOVREL_APP_WINDOWGRABBER_H

#include <QImage>

class QWidget;

// A picture of a window as it shows on screen. A widget grab leaves OpenGL widgets out (their
// pixels never pass through the window's backing store), so each visible one is drawn afresh and
// read back from its frame buffer, then laid over the grab where it shows.
class WindowGrabber {
public:
  static QImage grab(QWidget &window);
};

#endif
