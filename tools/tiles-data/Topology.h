#ifndef TILESDATA_TOPOLOGY_H
#define TILESDATA_TOPOLOGY_H

#include <QHash>
#include <QPointF>
#include <QString>
#include <QVector>

// A TopoJSON topology decoded into arcs of longitude/latitude points and geometries that refer
// to them. Arc index i < 0 means arc ~i reversed, as in the format.
class Topology {
public:
  using Ring = QVector<int>;       // arc indexes
  using Polygon = QVector<Ring>;   // outer ring first, then holes
  struct Geometry {
    QString name;
    QVector<Polygon> polygons;
  };

  // Reads `path`; on failure returns false and sets `error`.
  bool load(const QString &path, QString *error);

  const QVector<QVector<QPointF>> &arcs() const { return arcs_; }
  QVector<Geometry> geometries(const QString &object) const;
  // The points of a ring, joined from its arcs, without the repeated closing point.
  QVector<QPointF> ringPoints(const Ring &ring) const;

private:
  QVector<QVector<QPointF>> arcs_;
  QHash<QString, QVector<Geometry>> objects_;
};

#endif
