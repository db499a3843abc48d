#ifndef TILESDATA_TOPOLOGY_H
#define TILESDATA_TOPOLOGY_H

#include <QHash>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QVector>

#include <functional>

// A TopoJSON topology decoded into arcs of longitude/latitude points and geometries that refer
// to them. Arc index i < 0 means arc ~i reversed, as in the format.
class Topology {
public:
  using Ring = QVector<int>;       // arc indexes
  using Polygon = QVector<Ring>;   // outer ring first, then holes
  using Line = QVector<int>;       // arc indexes of a line string
  struct Geometry {
    QString name;
    QString id;
    QJsonObject properties;
    QVector<Polygon> polygons;
    QVector<Line> lines;
  };

  // Reads `path`; on failure returns false and sets `error`.
  bool load(const QString &path, QString *error);

  const QVector<QVector<QPointF>> &arcs() const { return arcs_; }
  QVector<Geometry> geometries(const QString &object) const;
  // The points of a ring, joined from its arcs, without the repeated closing point.
  QVector<QPointF> ringPoints(const Ring &ring) const;
  // The points of a line string, joined from its arcs.
  QVector<QPointF> linePoints(const Line &line) const;
  // Borders inside `object`: the points of every arc that two of its geometries of the same
  // group share (a country's regions share their inner borders; an arc on the coast has one
  // user). `groupOf` names a geometry's group; an empty name leaves the geometry out.
  QVector<QVector<QPointF>> sharedArcs(const QString &object,
                                       const std::function<QString(const Geometry &)> &groupOf) const;

private:
  QVector<QVector<QPointF>> arcs_;
  QHash<QString, QVector<Geometry>> objects_;
};

#endif
