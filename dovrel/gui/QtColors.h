#ifndef DOVREL_GUI_QTCOLORS_H
#define DOVREL_GUI_QTCOLORS_H

#include "dovrel/core/Color.h"

#include <QColor>

namespace dov {

// Conversions between the framework's colours and Qt's, for the widgets and models that show them.
inline QColor toQColor(const Color &c) { return QColor(c.r, c.g, c.b, c.a); }

inline Color toColor(const QColor &c) {
  return Color(static_cast<unsigned char>(c.red()), static_cast<unsigned char>(c.green()),
               static_cast<unsigned char>(c.blue()), static_cast<unsigned char>(c.alpha()));
}

} // namespace dov

#endif
