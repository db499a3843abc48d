#ifndef MAPSERVICE_LABELLAYOUT_H
#define MAPSERVICE_LABELLAYOUT_H

#include "mapservice/tiles/WorldData.h"

#include <QFont>
#include <QHash>
#include <QRectF>

namespace mapservice {

// Which names a map of one zoom level shows, and where. Labels are placed once for the whole
// world, most important first, each where it collides with none placed before (right of its
// place, else left, above or below); every tile then draws the labels that reach into it, so a
// name crossing a tile edge continues seamlessly in the neighbour. From kLastLayoutZoom on the
// same names are kept: places only move apart when zooming further.
class LabelLayout {
public:
  enum class Kind { Country, Capital, City };
  struct Label {
    QString text;
    Kind kind;
    QPointF world;      // the place, or the country's anchor, in world units
    QPointF textOffset; // baseline start relative to `world`, pixels
    QRectF box;         // text (and dot) relative to `world`, pixels
  };

  static constexpr int kLastLayoutZoom = 12;

  LabelLayout(WorldData &data, int zoom);

  // Labels whose box meets `area` (world units) at `zoom` (>= the layout's zoom).
  QVector<const Label *> labelsIn(const QRectF &area, int zoom) const;
  int labelCount() const { return labels_.size(); }

  static QFont font(Kind kind);
  // Importance (population, more for capitals and seats of regions) a place needs at a zoom.
  static double minimumImportance(int zoom);
  static double importance(const WorldData::Place &place);

private:
  void place(WorldData &data);
  quint64 cellOf(const QPointF &world) const;

  int zoom_;
  QVector<Label> labels_;
  QHash<quint64, QVector<int>> cells_; // labels by the layout-zoom tile of their place
};

} // namespace mapservice

#endif
