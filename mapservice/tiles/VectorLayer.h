#ifndef MAPSERVICE_VECTORLAYER_H
#define MAPSERVICE_VECTORLAYER_H

#include <QPointF>
#include <QRectF>
#include <QVector>

namespace mapservice {

// Lines (closed rings or open polylines) in world units, cut into runs of a few dozen points
// with their bounding boxes, so that a tile only looks at what may cross it: whole lines for
// fills (a ring may hold the tile without any of its points near), runs for strokes. A ring is
// stored closed (its first point repeated at its end), so that its outline strokes as a line.
class VectorLayer {
public:
  using Line = QVector<QPointF>;
  // Points first..last (inclusive) of a line; consecutive runs share their end points.
  struct Run {
    int line;
    int first, last;
    QRectF bounds;
  };

  void addLine(Line line);
  // Adds a closed ring (without its repeated first point).
  void addRing(Line ring);
  // Builds the indexes; call once after the last line.
  void finish();

  // Indexes of the lines whose bounding box meets `area`, each once, in ascending order.
  QVector<int> linesNear(const QRectF &area) const;
  // The runs that meet `area`, in line and point order, consecutive runs of a line merged.
  QVector<Run> runsNear(const QRectF &area) const;
  const Line &line(int index) const { return lines_[index]; }
  // The runs of one line, in order.
  const Run *runsBegin(int index) const { return runs_.constData() + firstRun_[index]; }
  const Run *runsEnd(int index) const { return runs_.constData() + firstRun_[index + 1]; }
  int lineCount() const { return lines_.size(); }

private:
  static constexpr int kGrid = 128;
  static constexpr int kRunSegments = 32;
  QVector<Line> lines_;
  QVector<QRectF> bounds_;
  QVector<Run> runs_;
  QVector<int> firstRun_; // per line, and one past the last
  QVector<QVector<int>> lineCells_, runCells_;
};

} // namespace mapservice

#endif
