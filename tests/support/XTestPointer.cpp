/*
 * Moves and clicks the X pointer with faked XTest events sent over a private display connection.
 * The constructor looks for the extension and stores the pointer's position, and the destructor
 * moves it back before closing the connection. Moves and clicks end in XSync, which waits until
 * the server has processed them, and return false when there is no display or no extension.
 */
#include "support/XTestPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace {

constexpr unsigned int kLeftButton = 1;
constexpr unsigned int kWheelAwayButton = 4;
constexpr unsigned int kWheelTowardButton = 5;

} // namespace

XTestPointer::XTestPointer() : display(XOpenDisplay(nullptr)) {
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  // The null test comes first, because XTestQueryExtension needs an open display.
  hasXTest = display && XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
  if (hasXTest) {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX,
                  &windowY, &buttons);
    start = QPoint(rootX, rootY);
  }
}

XTestPointer::~XTestPointer() {
  if (hasXTest) {
    moveTo(start);
  }
  if (display) {
    XCloseDisplay(display);
  }
}

bool XTestPointer::isAvailable() const { return hasXTest; }

bool XTestPointer::moveTo(const QPoint &position) {
  if (!hasXTest) {
    return false;
  }
  XTestFakeMotionEvent(display, -1, position.x(), position.y(), CurrentTime);
  XSync(display, False);
  return true;
}

// With 0 notches the loop sends nothing and the result is true, even without a display; -2 gives
// two clicks of button 5.
bool XTestPointer::turnWheel(int notches) {
  const unsigned int button = notches > 0 ? kWheelAwayButton : kWheelTowardButton;
  for (int n = 0; n < std::abs(notches); ++n) {
    if (!clickButton(button)) {
      return false;
    }
  }
  return true;
}

bool XTestPointer::clickLeft() { return clickButton(kLeftButton); }

bool XTestPointer::clickButton(unsigned int button) {
  if (!hasXTest) {
    return false;
  }
  XTestFakeButtonEvent(display, button, True, CurrentTime);
  XTestFakeButtonEvent(display, button, False, CurrentTime);
  XSync(display, False);
  return true;
}
