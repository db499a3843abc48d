#ifndef MAPSERVICE_RECTCLIPPER_H
#define MAPSERVICE_RECTCLIPPER_H

#include <QPointF>
#include <QRectF>
#include <QVector>

namespace mapservice {

// Cuts geometry to a rectangle before it is handed to QPainter: the painter's fixed-point
// rasteriser cannot take the huge coordinates of whole continents at high zoom.
class RectClipper {
public:
  explicit RectClipper(const QRectF &rect) : rect_(rect) {}

  // Sutherland–Hodgman: the part of a closed ring inside the rectangle, as one ring that may run
  // along the rectangle's edges (right for filling, not for stroking).
  QVector<QPointF> clipRing(const QVector<QPointF> &ring) const;
  // The pieces of an open line inside the rectangle.
  QVector<QVector<QPointF>> clipPolyline(const QVector<QPointF> &line) const;

private:
  QRectF rect_;
};

} // namespace mapservice

#endif
