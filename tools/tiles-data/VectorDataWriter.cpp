#include "VectorDataWriter.h"

#include "mapservice/tiles/WorldDataFormat.h"

#include <QDataStream>
#include <QFile>
#include <QSet>
#include <QSizeF>
#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace mapservice;

namespace {

void writeLine(QDataStream &out, const QVector<QPointF> &points) {
  out << quint32(points.size());
  qint32 lastX = 0, lastY = 0;
  for (const QPointF &p : points) {
    const auto x = qint32(std::lround(p.x() * worldformat::kMicroDegrees));
    const auto y = qint32(std::lround(p.y() * worldformat::kMicroDegrees));
    out << qint32(x - lastX) << qint32(y - lastY);
    lastX = x;
    lastY = y;
  }
}

bool writeCompressed(const QByteArray &payload, const QString &path, QString *error) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(qCompress(payload, 9)) < 0) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

// Web Mercator, as fractions of the world width; y grows southwards.
QPointF mercator(const QPointF &lonLat) {
  const double lat = qBound(-85.0511287798, lonLat.y(), 85.0511287798);
  const double s = std::sin(qDegreesToRadians(lat));
  return {(lonLat.x() + 180.0) / 360.0, 0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)};
}

QPointF lonLatOf(const QPointF &m) {
  const double lat = qRadiansToDegrees(std::atan(std::sinh(M_PI * (1 - 2 * m.y()))));
  return {m.x() * 360.0 - 180.0, lat};
}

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
  return a == 0 ? ring.value(0) : QPointF(cx / (3 * a), cy / (3 * a));
}

// A point well inside the ring: the middle of the widest inside span of the horizontal line
// through the centroid (the centroid itself may lie outside, as for a crescent).
QPointF interiorPoint(const QVector<QPointF> &ring) {
  const QPointF c = centroid(ring);
  QVector<double> crossings;
  for (int i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const QPointF a = ring[j], b = ring[i];
    if ((a.y() > c.y()) != (b.y() > c.y()))
      crossings.append(a.x() + (c.y() - a.y()) / (b.y() - a.y()) * (b.x() - a.x()));
  }
  std::sort(crossings.begin(), crossings.end());
  QPointF best = c;
  double widest = -1;
  for (int i = 0; i + 1 < crossings.size(); i += 2)
    if (crossings[i + 1] - crossings[i] > widest) {
      widest = crossings[i + 1] - crossings[i];
      best = QPointF((crossings[i] + crossings[i + 1]) / 2, c.y());
    }
  return best;
}

} // namespace

bool VectorDataWriter::writeWorld(const Topology &land, const Topology &countries,
                                  const QString &path, QString *error) {
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out.setVersion(worldformat::kStreamVersion);
  out << worldformat::kWorldMagic << worldformat::kVersion;

  QVector<QVector<QPointF>> rings;
  for (const Topology::Geometry &g : land.geometries("land"))
    for (const Topology::Polygon &polygon : g.polygons)
      for (const Topology::Ring &ring : polygon) {
        QVector<QPointF> points = land.ringPoints(ring);
        if (points.size() >= 3)
          rings.append(points);
      }
  out << quint32(rings.size());
  for (const auto &ring : rings)
    writeLine(out, ring);

  // An arc is a land border when two different countries use it.
  QHash<int, QSet<int>> users;
  const QVector<Topology::Geometry> geometries = countries.geometries("countries");
  for (int g = 0; g < geometries.size(); ++g)
    for (const Topology::Polygon &polygon : geometries[g].polygons)
      for (const Topology::Ring &ring : polygon)
        for (int index : ring)
          users[index < 0 ? ~index : index].insert(g);
  QVector<int> borders;
  for (auto it = users.begin(); it != users.end(); ++it)
    if (it.value().size() > 1)
      borders.append(it.key());
  std::sort(borders.begin(), borders.end());
  out << quint32(borders.size());
  for (int arc : borders)
    writeLine(out, countries.arcs()[arc]);
  return writeCompressed(payload, path, error);
}

bool VectorDataWriter::writeCountryLabels(const Topology &countries, const QString &path,
                                          QString *error) {
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out.setVersion(worldformat::kStreamVersion);
  out << worldformat::kLabelsMagic << worldformat::kVersion;

  struct Label {
    QString name;
    QPointF anchor;
    QSizeF size;
    double area;
  };
  QVector<Label> labels;
  for (const Topology::Geometry &g : countries.geometries("countries")) {
    QVector<QPointF> largest;
    double largestArea = 0;
    for (const Topology::Polygon &polygon : g.polygons) {
      QVector<QPointF> ring = countries.ringPoints(polygon.value(0));
      for (QPointF &p : ring)
        p = mercator(p);
      const double area = std::abs(signedArea(ring));
      if (area > largestArea) {
        largestArea = area;
        largest = ring;
      }
    }
    if (g.name.isEmpty() || largest.size() < 3)
      continue;
    double minX = 1, maxX = 0, minY = 1, maxY = 0;
    for (const QPointF &p : largest) {
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
    labels.append({g.name, lonLatOf(interiorPoint(largest)), QSizeF(maxX - minX, maxY - minY),
                   largestArea});
  }
  // Larger countries first: they win when labels compete for room.
  std::sort(labels.begin(), labels.end(),
            [](const Label &a, const Label &b) { return a.area > b.area; });
  out << quint32(labels.size());
  for (const Label &l : labels)
    out << l.name << qint32(std::lround(l.anchor.x() * worldformat::kMicroDegrees))
        << qint32(std::lround(l.anchor.y() * worldformat::kMicroDegrees)) << l.size.width()
        << l.size.height();
  return writeCompressed(payload, path, error);
}
