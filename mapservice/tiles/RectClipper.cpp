/*
 * Clips rings and open lines to one rectangle in two different ways. A ring goes through the four
 * edges in turn, each pass working on the result of the one before. A line is cut segment by
 * segment, and the parts are joined again for as long as the line stays inside. Points on the
 * rectangle's edges count as inside.
 */
#include "mapservice/tiles/RectClipper.h"

#include <algorithm>

namespace mapservice {

namespace {

enum Edge { Left, Right, Top, Bottom };

bool inside(const QPointF &p, Edge edge, const QRectF &r) {
  switch (edge) {
  case Left: return p.x() >= r.left();
  case Right: return p.x() <= r.right();
  case Top: return p.y() >= r.top();
  case Bottom: return p.y() <= r.bottom();
  }
  return false;
}

// Called only for a and b on opposite sides of the edge, so the divisor is not zero. The
// coordinate on the edge is copied, not computed, so the point lies exactly on it.
QPointF crossing(const QPointF &a, const QPointF &b, Edge edge, const QRectF &r) {
  if (edge == Left || edge == Right) {
    const double x = edge == Left ? r.left() : r.right();
    return {x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())};
  }
  const double y = edge == Top ? r.top() : r.bottom();
  return {a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y};
}

// Liang–Barsky: the part of segment a-b inside r, if any.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // The segment is parallel to this edge: it is wholly outside or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the segment enters across this edge, otherwise it leaves. From x = -10 to
    // 30 across a rectangle from 0 to 20, t0 becomes 10 / 40 = 0.25 and t1 30 / 40 = 0.75.
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1)
      return false;
  }
  // The end point is also measured from the original a, which the next line overwrites.
  const QPointF start = a;
  a = start + QPointF(dx, dy) * t0;
  b = start + QPointF(dx, dy) * t1;
  return true;
}

} // namespace

QVector<QPointF> RectClipper::clipRing(const QVector<QPointF> &ring) const {
  QVector<QPointF> current = ring, next;
  for (Edge edge : {Left, Right, Top, Bottom}) {
    next.clear();
    for (int i = 0; i < current.size(); ++i) {
      // The first point's predecessor is the last point, which closes the ring without a repeated
      // point.
      const QPointF &a = current[(i + current.size() - 1) % current.size()];
      const QPointF &b = current[i];
      const bool aIn = inside(a, edge, rect_), bIn = inside(b, edge, rect_);
      if (aIn != bIn)
        next.append(crossing(a, b, edge, rect_));
      if (bIn)
        next.append(b);
    }
    current.swap(next);
    if (current.isEmpty())
      break;
  }
  return current;
}

QVector<QVector<QPointF>> RectClipper::clipPolyline(const QVector<QPointF> &line) const {
  QVector<QVector<QPointF>> pieces;
  QVector<QPointF> piece;
  for (int i = 1; i < line.size(); ++i) {
    QPointF a = line[i - 1], b = line[i];
    if (!clipSegment(a, b, rect_)) {
      if (piece.size() > 1)
        pieces.append(piece);
      piece.clear();
      continue;
    }
    // A start that was cut does not continue the last piece, so a new one begins. QPointF compares
    // with a small tolerance, which absorbs rounding in clipSegment.
    if (piece.isEmpty() || piece.last() != a) {
      if (piece.size() > 1)
        pieces.append(piece);
      piece = {a};
    }
    piece.append(b);
  }
  if (piece.size() > 1)
    pieces.append(piece);
  return pieces;
}

} // namespace mapservice
