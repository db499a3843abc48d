#include "mapservice/tiles/VectorPainter.h"

#include "mapservice/tiles/RectClipper.h"

#include <QPainterPath>

#include <algorithm>

namespace mapservice {

namespace {

constexpr double kMarginPixels = 4.0;
// Points closer than this to the previous one add nothing visible.
constexpr double kThinning = 0.3;

QVector<QPointF> toTilePixels(const QVector<QPointF> &world, const TileFrame &frame) {
  QVector<QPointF> pixels;
  pixels.reserve(world.size());
  for (const QPointF &p : world)
    pixels.append(frame.toPixels(p));
  return pixels;
}

void addThinned(QPainterPath &path, const QVector<QPointF> &points, bool close) {
  path.moveTo(points[0]);
  QPointF last = points[0];
  for (int i = 1; i < points.size(); ++i) {
    const QPointF d = points[i] - last;
    if (i == points.size() - 1 || std::abs(d.x()) + std::abs(d.y()) >= kThinning) {
      path.lineTo(points[i]);
      last = points[i];
    }
  }
  if (close)
    path.closeSubpath();
}

} // namespace

void VectorPainter::fillRings(const VectorLayer &rings, const QColor &colour) {
  const RectClipper clipper(QRectF(-kMarginPixels, -kMarginPixels,
                                   MercatorProjection::kTileSize + 2 * kMarginPixels,
                                   MercatorProjection::kTileSize + 2 * kMarginPixels));
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (int index : rings.linesNear(frame_.area(kMarginPixels))) {
    const QVector<QPointF> clipped = clipper.clipRing(toTilePixels(rings.line(index), frame_));
    if (clipped.size() >= 3)
      addThinned(path, clipped, true);
  }
  painter_.fillPath(path, colour);
}

void VectorPainter::strokeLines(const VectorLayer &lines, const QPen &pen) {
  const double margin = kMarginPixels + pen.widthF();
  const RectClipper clipper(QRectF(-margin, -margin, MercatorProjection::kTileSize + 2 * margin,
                                   MercatorProjection::kTileSize + 2 * margin));
  QPainterPath path;
  for (int index : lines.linesNear(frame_.area(margin)))
    for (const QVector<QPointF> &piece :
         clipper.clipPolyline(toTilePixels(lines.line(index), frame_)))
      addThinned(path, piece, false);
  painter_.strokePath(path, pen);
}

void VectorPainter::strokeBorders(const VectorLayer &borders, const QColor &colour) {
  strokeLines(borders, QPen(colour, lineWidth(frame_.key.zoom, 1.0), Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
}

double VectorPainter::lineWidth(int zoom, double base) {
  return base * std::clamp(0.7 + 0.1 * zoom, 0.8, 1.8);
}

} // namespace mapservice
