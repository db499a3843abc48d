#include "mapservice/tiles/VectorPainter.h"

#include "mapservice/tiles/RectClipper.h"

#include <QPainterPath>

#include <algorithm>

namespace mapservice {

namespace {

constexpr double kMarginPixels = 4.0;
// Points closer than this to the previous one add nothing visible.
constexpr double kThinning = 0.3;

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

bool isBeyondOneSide(const QRectF &box, const QRectF &area) {
  return box.right() < area.left() || box.left() > area.right() || box.bottom() < area.top() ||
         box.top() > area.bottom();
}

QRectF grownTile(double margin) {
  return QRectF(-margin, -margin, MercatorProjection::kTileSize + 2 * margin,
                MercatorProjection::kTileSize + 2 * margin);
}

} // namespace

QVector<QPointF> VectorPainter::reducedRing(const VectorLayer &rings, int index,
                                            const QRectF &area) const {
  // A run wholly beyond one side of the clipping area only matters by where it enters and
  // leaves that side: clipping makes the same fill of its end points joined straight. Only
  // runs near the tile keep their points, so a continent costs a tile little at any zoom.
  const VectorLayer::Line &ring = rings.line(index);
  QVector<QPointF> pixels;
  for (const VectorLayer::Run *run = rings.runsBegin(index); run != rings.runsEnd(index); ++run) {
    if (isBeyondOneSide(run->bounds, area)) {
      pixels.append(frame_.toPixels(ring[run->first]));
      continue;
    }
    for (int i = run->first; i < run->last; ++i)
      pixels.append(frame_.toPixels(ring[i]));
  }
  return pixels;
}

void VectorPainter::fillRings(const VectorLayer &rings, const QColor &colour) {
  const RectClipper clipper(grownTile(kMarginPixels));
  const QRectF area = frame_.area(kMarginPixels);
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (int index : rings.linesNear(area)) {
    const QVector<QPointF> clipped = clipper.clipRing(reducedRing(rings, index, area));
    if (clipped.size() >= 3)
      addThinned(path, clipped, true);
  }
  painter_.fillPath(path, colour);
}

void VectorPainter::strokeLines(const VectorLayer &lines, const QPen &pen) {
  const double margin = kMarginPixels + pen.widthF();
  const RectClipper clipper(grownTile(margin));
  QPainterPath path;
  QVector<QPointF> pixels;
  for (const VectorLayer::Run &run : lines.runsNear(frame_.area(margin))) {
    const VectorLayer::Line &line = lines.line(run.line);
    pixels.clear();
    for (int i = run.first; i <= run.last; ++i)
      pixels.append(frame_.toPixels(line[i]));
    for (const QVector<QPointF> &piece : clipper.clipPolyline(pixels))
      addThinned(path, piece, false);
  }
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
