#ifndef TESTS_SUPPORT_XTESTPOINTER_H
#define TESTS_SUPPORT_XTESTPOINTER_H

#include <QPoint>

struct _XDisplay;

// The X server's pointer, driven through its XTest extension: what these calls do reaches the
// program as a user's hand would, through the server and the platform's event translation, not as
// an event made up inside Qt. Each call returns once the server has handled it. The pointer is
// the whole display's: a test that uses it must have the display to itself (CTest's RUN_SERIAL
// when the suite shares one X server).
class XTestPointer {
public:
  // Opens its own connection to the display of DISPLAY.
  XTestPointer();
  // Puts the pointer back where it was found.
  ~XTestPointer();
  XTestPointer(const XTestPointer &) = delete;
  XTestPointer &operator=(const XTestPointer &) = delete;

  // False without a display or without the XTest extension.
  bool isAvailable() const;
  // Screen coordinates.
  bool moveTo(const QPoint &position);
  // Wheel notches as X sends them, one press and release of button 4 (away from the user) per
  // positive notch, of button 5 per negative one.
  bool turnWheel(int notches);
  // A press and release of the left button where the pointer is.
  bool clickLeft();

private:
  bool clickButton(unsigned int button);

  _XDisplay *display = nullptr;
  bool hasXTest = false;
  QPoint start;
};

#endif
