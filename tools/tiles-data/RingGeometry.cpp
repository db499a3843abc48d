/*
 * Measures, tests and smooths point sequences without changing the caller's data. The four ring
 * functions walk the edges with the index j trailing i by one and starting at the last point, so
 * the closing edge is covered without a repeated point. interiorPoint starts from centroid and
 * then corrects it with a scan line. cornersCut stands apart, as it also takes open lines.
 */
#include "RingGeometry.h"

#include <algorithm>

namespace ringgeometry {

// Shoelace sum: positive for a counterclockwise ring when y grows upwards, negative when y grows
// downwards. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
double signedArea(const QVector<QPointF> &ring) {
  double area = 0;
  for (int i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
    area += ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
  return area / 2;
}

QPointF centroid(const QVector<QPointF> &ring) {
  double cx = 0, cy = 0, a = 0;
  for (int i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const double f = ring[j].x() * ring[i].y() - ring[i].x() * ring[j].y();
    cx += (ring[j].x() + ring[i].x()) * f;
    cy += (ring[j].y() + ring[i].y()) * f;
    a += f;
  }
  // a holds twice the signed area, so 3 * a is the usual 6 * area. A ring without area falls back
  // to its first point, and an empty one to (0, 0).
  return a == 0 ? ring.value(0) : QPointF(cx / (3 * a), cy / (3 * a));
}

QPointF interiorPoint(const QVector<QPointF> &ring) {
  const QPointF c = centroid(ring);
  QVector<double> crossings;
  for (int i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const QPointF a = ring[j], b = ring[i];
    // The strict test on one side only counts a vertex on the line once, and skips horizontal
    // edges, so the division never meets a zero height.
    if ((a.y() > c.y()) != (b.y() > c.y()))
      crossings.append(a.x() + (c.y() - a.y()) / (b.y() - a.y()) * (b.x() - a.x()));
  }
  std::sort(crossings.begin(), crossings.end());
  QPointF best = c;
  double widest = -1;
  // Sorted crossings pair up as entry and exit: 0, 1, 4, 10 gives the inside spans 0 to 1 and 4 to
  // 10, and the result is x = 7. Without crossings the centroid stands.
  for (int i = 0; i + 1 < crossings.size(); i += 2)
    if (crossings[i + 1] - crossings[i] > widest) {
      widest = crossings[i + 1] - crossings[i];
      best = QPointF((crossings[i] + crossings[i + 1]) / 2, c.y());
    }
  return best;
}

bool contains(const QVector<QPointF> &ring, const QPointF &point) {
  bool inside = false;
  for (int i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const QPointF a = ring[j], b = ring[i];
    if ((a.y() > point.y()) != (b.y() > point.y()) &&
        point.x() < a.x() + (point.y() - a.y()) / (b.y() - a.y()) * (b.x() - a.x()))
      inside = !inside;
  }
  return inside;
}

QVector<QPointF> cornersCut(QVector<QPointF> points, bool closed, int rounds) {
  // Each round doubles the point count, open or closed. Lines of one or two points come back
  // unchanged.
  for (int round = 0; round < rounds && points.size() > 2; ++round) {
    QVector<QPointF> cut;
    const int segments = closed ? points.size() : points.size() - 1;
    if (!closed)
      cut.append(points.first());
    for (int i = 0; i < segments; ++i) {
      // The modulo only matters for closed rings, where the last segment runs back to the first
      // point. A segment from 0 to 4 yields points at 1 and 3.
      const QPointF &a = points[i], &b = points[(i + 1) % points.size()];
      cut.append(a * 0.75 + b * 0.25);
      cut.append(a * 0.25 + b * 0.75);
    }
    if (!closed)
      cut.append(points.last());
    points = cut;
  }
  return points;
}

} // namespace ringgeometry
