/*
 * Serialises decoded map data into compressed binary files. Each writer builds its whole payload
 * in memory through a QDataStream, starting with a magic value and a format version, and hands it
 * to writeCompressed at the end. Lists are preceded by their count, and point sequences go through
 * writeLine. Labels take a detour: they are measured and placed in Web Mercator, then their
 * anchors are converted back to degrees.
 */
#include "VectorDataWriter.h"

#include "RingGeometry.h"

#include "mapservice/tiles/WorldDataFormat.h"

#include <QDataStream>
#include <QFile>
#include <QSizeF>
#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace mapservice;

namespace {

// Writes the point count, then each point as the difference from the one before; the first is
// relative to (0, 0). Rounded x values 500, 503, 501 are stored as 500, 3, -2. Rounding comes
// before the subtraction, so a reader that adds up the differences gets the rounded positions
// exactly, with no error building up along the line.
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

// qCompress puts the uncompressed length in four bytes ahead of the zlib data, so the file is
// meant for qUncompress rather than a plain zlib reader.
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
  // At the poles the logarithm below would be infinite. The limit is the latitude where the
  // projected world is square, which keeps y within 0 to 1.
  const double lat = qBound(-85.0511287798, lonLat.y(), 85.0511287798);
  const double s = std::sin(qDegreesToRadians(lat));
  return {(lonLat.x() + 180.0) / 360.0, 0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)};
}

// Inverse of mercator within its latitude limits: (0.75, 0.5) gives longitude 90 on the equator.
QPointF lonLatOf(const QPointF &m) {
  const double lat = qRadiansToDegrees(std::atan(std::sinh(M_PI * (1 - 2 * m.y()))));
  return {m.x() * 360.0 - 180.0, lat};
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
        // Rings with fewer than three points enclose nothing. They are dropped before the count is
        // written, so count and contents agree.
        if (points.size() >= 3)
          rings.append(points);
      }
  out << quint32(rings.size());
  for (const auto &ring : rings)
    writeLine(out, ring);

  // An arc is a land border when two different countries use it.
  const QVector<QVector<QPointF>> borders =
      countries.sharedArcs("countries", [](const Topology::Geometry &) { return QStringLiteral("world"); });
  // All countries were put in the one group "world", so no arc is rejected for lying between
  // groups and the number of users alone decides.
  out << quint32(borders.size());
  for (const auto &border : borders)
    writeLine(out, border);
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
      // Only the outer ring counts; holes neither reduce the area nor affect the anchor.
      // Projecting first makes the comparison and the anchor fit the map as drawn, so areas far
      // from the equator weigh more than they do on the globe.
      QVector<QPointF> ring = countries.ringPoints(polygon.value(0));
      for (QPointF &p : ring)
        p = mercator(p);
      const double area = std::abs(ringgeometry::signedArea(ring));
      if (area > largestArea) {
        largestArea = area;
        largest = ring;
      }
    }
    // A country without a name gets no label, nor does one whose rings all have zero area, since
    // `largest` then stays empty.
    if (g.name.isEmpty() || largest.size() < 3)
      continue;
    // The bounds start at the opposite ends of the 0 to 1 range, so the points of the ring pull
    // them into place.
    double minX = 1, maxX = 0, minY = 1, maxY = 0;
    for (const QPointF &p : largest) {
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
    // The anchor returns to degrees, but the size stays in fractions of the world width: a width
    // of 0.1 spans 36 degrees of longitude.
    labels.append({g.name, lonLatOf(ringgeometry::interiorPoint(largest)), QSizeF(maxX - minX, maxY - minY),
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

bool VectorDataWriter::writeFeatures(const FeatureSet &features, const QString &path,
                                     QString *error) {
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out.setVersion(worldformat::kStreamVersion);
  out << worldformat::kFeaturesMagic << worldformat::kVersion;
  // The sections carry no tag, so their order is part of the format. An empty section still writes
  // its count of 0, which keeps the later ones in place.
  for (const QVector<FeatureSet::Line> *section :
       {&features.lakes, &features.glaciers, &features.rivers, &features.regionBorders}) {
    out << quint32(section->size());
    for (const FeatureSet::Line &line : *section)
      writeLine(out, line);
  }
  return writeCompressed(payload, path, error);
}
