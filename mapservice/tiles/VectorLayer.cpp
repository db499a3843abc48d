/*
 * Stores lines and answers which of them, or which stretches of them, come near an area. Lines are
 * added first; finish() then cuts them into runs and enters the boxes of lines and runs into two
 * grids over the unit square of world units. Queries collect candidates from the grid cells under
 * the area and test each box exactly. Until finish() has run, queries find nothing.
 */
#include "mapservice/tiles/VectorLayer.h"

#include <algorithm>

namespace mapservice {

namespace {

// With a grid of 128, 0.5 falls in cell 64, while 1.0 would give 128 and is held at 127. Boxes and
// query areas beyond the world are clamped alike, so they still meet in the edge cells.
int cellOf(double v, int grid) { return std::clamp(int(v * grid), 0, grid - 1); }

// Unlike QRectF::intersects, also true for the flat box of a straight horizontal or vertical line.
bool overlaps(const QRectF &a, const QRectF &b) {
  return a.left() <= b.right() && a.right() >= b.left() && a.top() <= b.bottom() &&
         a.bottom() >= b.top();
}

// Needs at least one point, as the first one seeds the limits.
QRectF boundsOf(const QPointF *begin, const QPointF *end) {
  double minX = begin->x(), maxX = minX, minY = begin->y(), maxY = minY;
  for (const QPointF *p = begin; p != end; ++p) {
    minX = std::min(minX, p->x());
    maxX = std::max(maxX, p->x());
    minY = std::min(minY, p->y());
    maxY = std::max(maxY, p->y());
  }
  return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

template <typename Boxes>
QVector<QVector<int>> gridOf(int count, int grid, const Boxes &boxOf) {
  QVector<QVector<int>> cells(grid * grid);
  for (int i = 0; i < count; ++i) {
    const QRectF b = boxOf(i);
    for (int cy = cellOf(b.top(), grid); cy <= cellOf(b.bottom(), grid); ++cy)
      for (int cx = cellOf(b.left(), grid); cx <= cellOf(b.right(), grid); ++cx)
        cells[cy * grid + cx].append(i);
  }
  return cells;
}

template <typename Boxes>
QVector<int> near(const QVector<QVector<int>> &cells, int grid, const QRectF &area,
                  const Boxes &boxOf) {
  QVector<int> found;
  if (cells.isEmpty())
    return found;
  for (int cy = cellOf(area.top(), grid); cy <= cellOf(area.bottom(), grid); ++cy)
    for (int cx = cellOf(area.left(), grid); cx <= cellOf(area.right(), grid); ++cx)
      for (int i : cells[cy * grid + cx])
        if (overlaps(boxOf(i), area))
          found.append(i);
  // A box spanning several cells is found once per cell; sorting brings the repeats together for
  // unique and gives the ascending order that runsNear relies on.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

} // namespace

void VectorLayer::addLine(Line line) {
  if (line.size() < 2)
    return;
  lines_.append(std::move(line));
}

void VectorLayer::addRing(Line ring) {
  if (ring.size() < 3)
    return;
  ring.append(ring.first());
  lines_.append(std::move(ring));
}

void VectorLayer::finish() {
  bounds_.clear();
  runs_.clear();
  firstRun_.clear();
  for (int i = 0; i < lines_.size(); ++i) {
    const Line &line = lines_[i];
    bounds_.append(boundsOf(line.constBegin(), line.constEnd()));
    firstRun_.append(runs_.size());
    // A line of 70 points gives runs 0..32, 32..64 and 64..69. The shared end points leave no
    // segment out between runs.
    for (int first = 0; first < line.size() - 1; first += kRunSegments) {
      const int last = std::min(first + kRunSegments, int(line.size()) - 1);
      runs_.append({i, first, last, boundsOf(&line[first], &line[last] + 1)});
    }
  }
  // Closing entry, so that runsEnd of the last line has a value to read.
  firstRun_.append(runs_.size());
  lineCells_ = gridOf(lines_.size(), kGrid, [this](int i) { return bounds_[i]; });
  runCells_ = gridOf(runs_.size(), kGrid, [this](int i) { return runs_[i].bounds; });
}

QVector<int> VectorLayer::linesNear(const QRectF &area) const {
  return near(lineCells_, kGrid, area, [this](int i) { return bounds_[i]; });
}

QVector<VectorLayer::Run> VectorLayer::runsNear(const QRectF &area) const {
  QVector<Run> merged;
  for (int i : near(runCells_, kGrid, area, [this](int i) { return runs_[i].bounds; })) {
    const Run &run = runs_[i];
    // Runs 0..32 and 32..64 of one line become 0..64, so a stroke is not broken at the joint.
    if (!merged.isEmpty() && merged.last().line == run.line && merged.last().last == run.first) {
      merged.last().last = run.last;
      merged.last().bounds |= run.bounds;
    } else {
      merged.append(run);
    }
  }
  return merged;
}

} // namespace mapservice
