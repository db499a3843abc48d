#ifndef MAPSERVICE_VECTORPAINTER_H
#define MAPSERVICE_VECTORPAINTER_H

#include "mapservice/tiles/TileFrame.h"
#include "mapservice/tiles/VectorLayer.h"

#include <QPainter>

namespace mapservice {

// Draws outlines into one tile: cut to the tile (plus a margin for line widths), thinned to
// what the tile's pixels can show, then painted antialiased.
class VectorPainter {
public:
  VectorPainter(QPainter &painter, const TileFrame &frame) : painter_(painter), frame_(frame) {}

  // All rings as one path (odd-even), so that holes stay open and pieces meet without seams.
  void fillRings(const VectorLayer &rings, const QColor &colour);
  void strokeLines(const VectorLayer &lines, const QPen &pen);
  // Country borders: round-capped lines of the zoom's standard width.
  void strokeBorders(const VectorLayer &borders, const QColor &colour);

  // Line width that grows gently with the zoom level.
  static double lineWidth(int zoom, double base);

private:
  // The tile pixels of a ring, without the points of its runs that lie wholly outside `area`.
  QVector<QPointF> reducedRing(const VectorLayer &rings, int index, const QRectF &area) const;

  QPainter &painter_;
  const TileFrame &frame_;
};

} // namespace mapservice

#endif
