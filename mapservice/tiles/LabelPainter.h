#ifndef MAPSERVICE_LABELPAINTER_H
#define MAPSERVICE_LABELPAINTER_H

#include "mapservice/tiles/LabelLayout.h"
#include "mapservice/tiles/TileFrame.h"

#include <QPainter>

namespace mapservice {

// Draws the names (and place dots) of a label layout that reach into one tile, including those
// of places just across the antimeridian.
class LabelPainter {
public:
  struct Colours {
    QColor text, halo, countryText, dot;
  };
  // The colours of names on the drawn (road map and terrain) styles.
  static Colours mapColours();

  static void paint(QPainter &painter, const TileFrame &frame, const LabelLayout &layout,
                    const Colours &colours);
};

} // namespace mapservice

#endif
