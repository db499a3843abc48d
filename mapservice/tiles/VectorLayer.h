#ifndef MAPSERVICE_VECTORLAYER_H
#define MAPSERVICE_VECTORLAYER_H

#include <QPointF>
#include <QRectF>
#include <QVector>

namespace mapservice {

// Lines (closed rings or open polylines) in world units, indexed by a grid of their bounding
// boxes so that a tile only looks at the lines that may cross it.
class VectorLayer {
public:
  using Line = QVector<QPointF>;

  void addLine(Line line);
  // Builds the index; call once after the last addLine.
  void finish();

  // Indexes of the lines whose bounding box meets `area`, each once, in ascending order.
  QVector<int> linesNear(const QRectF &area) const;
  const Line &line(int index) const { return lines_[index]; }
  int lineCount() const { return lines_.size(); }

private:
  static constexpr int kGrid = 128;
  QVector<Line> lines_;
  QVector<QRectF> bounds_;
  QVector<QVector<int>> cells_;
};

} // namespace mapservice

#endif
