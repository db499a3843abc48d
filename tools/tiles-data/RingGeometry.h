#ifndef TILESDATA_RINGGEOMETRY_H
#define TILESDATA_RINGGEOMETRY_H

#include <QPointF>
#include <QVector>

// Plane geometry of closed rings (last point not repeated) and open lines, in whatever plane
// coordinates the caller uses.
namespace ringgeometry {

double signedArea(const QVector<QPointF> &ring);
QPointF centroid(const QVector<QPointF> &ring);
// A point well inside the ring: the middle of the widest inside span of the horizontal line
// through the centroid (the centroid itself may lie outside, as for a crescent).
QPointF interiorPoint(const QVector<QPointF> &ring);
// Even-odd rule.
bool contains(const QVector<QPointF> &ring, const QPointF &point);
// Chaikin's corner cutting, `rounds` times: each segment keeps its middle half, so that a line
// stored on a coarse grid loses the grid's steps; an open line keeps its end points.
QVector<QPointF> cornersCut(QVector<QPointF> points, bool closed, int rounds);

} // namespace ringgeometry

#endif
