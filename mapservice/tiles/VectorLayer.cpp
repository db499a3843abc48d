#include "mapservice/tiles/VectorLayer.h"

#include <algorithm>

namespace mapservice {

namespace {

int cellOf(double v, int grid) { return std::clamp(int(v * grid), 0, grid - 1); }

// Unlike QRectF::intersects, also true for the flat box of a straight horizontal or vertical line.
bool overlaps(const QRectF &a, const QRectF &b) {
  return a.left() <= b.right() && a.right() >= b.left() && a.top() <= b.bottom() &&
         a.bottom() >= b.top();
}

} // namespace

void VectorLayer::addLine(Line line) {
  if (line.isEmpty())
    return;
  double minX = line[0].x(), maxX = minX, minY = line[0].y(), maxY = minY;
  for (const QPointF &p : line) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  bounds_.append(QRectF(QPointF(minX, minY), QPointF(maxX, maxY)));
  lines_.append(std::move(line));
}

void VectorLayer::finish() {
  cells_ = QVector<QVector<int>>(kGrid * kGrid);
  for (int i = 0; i < lines_.size(); ++i) {
    const QRectF &b = bounds_[i];
    for (int cy = cellOf(b.top(), kGrid); cy <= cellOf(b.bottom(), kGrid); ++cy)
      for (int cx = cellOf(b.left(), kGrid); cx <= cellOf(b.right(), kGrid); ++cx)
        cells_[cy * kGrid + cx].append(i);
  }
}

QVector<int> VectorLayer::linesNear(const QRectF &area) const {
  QVector<int> found;
  if (cells_.isEmpty())
    return found;
  for (int cy = cellOf(area.top(), kGrid); cy <= cellOf(area.bottom(), kGrid); ++cy)
    for (int cx = cellOf(area.left(), kGrid); cx <= cellOf(area.right(), kGrid); ++cx)
      for (int i : cells_[cy * kGrid + cx])
        if (overlaps(bounds_[i], area))
          found.append(i);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

} // namespace mapservice
