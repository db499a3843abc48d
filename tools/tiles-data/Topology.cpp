/*
 * Turns a quantised TopoJSON file into absolute coordinates once, at load time, and rebuilds
 * shapes from arc indexes on demand. load fills the arc table and the named geometry lists;
 * geometries hands out the latter, and their rings and lines go back into ringPoints or linePoints
 * to become coordinates. Indexes therefore only make sense with the Topology they came from.
 * sharedArcs works on the indexes themselves, so it finds common borders without comparing
 * coordinates.
 */
#include "Topology.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace {

// The arc indexes of a ring or a line string.
QVector<int> readArcIndexes(const QJsonArray &array) {
  QVector<int> ring;
  for (const QJsonValue &v : array)
    ring.append(v.toInt());
  return ring;
}

Topology::Polygon readPolygon(const QJsonArray &array) {
  Topology::Polygon polygon;
  for (const QJsonValue &v : array)
    polygon.append(readArcIndexes(v.toArray()));
  return polygon;
}

} // namespace

// The old contents are cleared only after the file has been read, parsed and checked, so a load
// that fails leaves the object as it was. `error` is written without a null check, so callers must
// pass a valid pointer.
bool Topology::load(const QString &path, QString *error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return false;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (doc.isNull()) {
    *error = QStringLiteral("%1: %2").arg(path, parseError.errorString());
    return false;
  }
  const QJsonObject root = doc.object();
  const QJsonObject transform = root.value("transform").toObject();
  const QJsonArray scale = transform.value("scale").toArray();
  const QJsonArray translate = transform.value("translate").toArray();
  if (root.value("type").toString() != "Topology" || scale.size() != 2 || translate.size() != 2) {
    *error = QStringLiteral("%1: not a quantised TopoJSON topology").arg(path);
    return false;
  }
  const double sx = scale[0].toDouble(), sy = scale[1].toDouble();
  const double tx = translate[0].toDouble(), ty = translate[1].toDouble();

  arcs_.clear();
  for (const QJsonValue &arcValue : root.value("arcs").toArray()) {
    QVector<QPointF> arc;
    // Each arc stores its first point as a grid position and the following ones as steps from the
    // point before, so the sums restart at zero for each arc. With a scale of 0.01 and an offset
    // of -180, the x values 100 and 5 become grid columns 100 and 105, that is -179 and -178.95.
    long x = 0, y = 0;
    for (const QJsonValue &pointValue : arcValue.toArray()) {
      const QJsonArray point = pointValue.toArray();
      x += point[0].toInt();
      y += point[1].toInt();
      arc.append(QPointF(x * sx + tx, y * sy + ty));
    }
    arcs_.append(arc);
  }

  objects_.clear();
  const QJsonObject objects = root.value("objects").toObject();
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    const QJsonObject object = it.value().toObject();
    QJsonArray members = object.value("geometries").toArray();
    // An object that is a single geometry has no "geometries" list, so it is treated as its own
    // only member.
    if (members.isEmpty())
      members.append(object);
    QVector<Geometry> geometries;
    for (const QJsonValue &memberValue : members) {
      const QJsonObject member = memberValue.toObject();
      Geometry geometry;
      geometry.properties = member.value("properties").toObject();
      geometry.name = geometry.properties.value("name").toString();
      // The id may be a JSON string or a number; going through QVariant gives text for both, where
      // QJsonValue::toString would return an empty string for a number.
      geometry.id = member.value("id").toVariant().toString();
      const QString type = member.value("type").toString();
      const QJsonArray arcs = member.value("arcs").toArray();
      // The nesting depth of "arcs" depends on the type. Members of other types stay in the list
      // with a name and properties but no shape.
      if (type == "Polygon")
        geometry.polygons.append(readPolygon(arcs));
      else if (type == "MultiPolygon")
        for (const QJsonValue &p : arcs)
          geometry.polygons.append(readPolygon(p.toArray()));
      else if (type == "LineString")
        geometry.lines.append(readArcIndexes(arcs));
      else if (type == "MultiLineString")
        for (const QJsonValue &l : arcs)
          geometry.lines.append(readArcIndexes(l.toArray()));
      geometries.append(geometry);
    }
    objects_.insert(it.key(), geometries);
  }
  return true;
}

// An unknown object name gives an empty list, not an error.
QVector<Topology::Geometry> Topology::geometries(const QString &object) const {
  return objects_.value(object);
}

QVector<QPointF> Topology::ringPoints(const Ring &ring) const {
  QVector<QPointF> points = linePoints(ring);
  if (points.size() > 1 && points.first() == points.last())
    points.removeLast();
  return points;
}

QVector<QPointF> Topology::linePoints(const Line &line) const {
  QVector<QPointF> points;
  for (int index : line) {
    // The arc is a copy, so reversing it leaves the stored one intact. For example, index -3 reads
    // arc 2 backwards. An index out of range yields an empty arc and adds no points.
    QVector<QPointF> arc = arcs_.value(index < 0 ? ~index : index);
    if (index < 0)
      std::reverse(arc.begin(), arc.end());
    // Consecutive arcs share their end points.
    const int first = points.isEmpty() ? 0 : 1;
    // Skipping the first point of later arcs avoids doubled joints: arcs of 3 and 4 points join
    // into 6 points.
    for (int i = first; i < arc.size(); ++i)
      points.append(arc[i]);
  }
  return points;
}

// The first pass records, for each arc, which geometries use it and which group they belong to;
// the second keeps arcs with at least two users and one group. If regions 0 and 1 of the same
// group both use arc 7, it is returned; if their groups differ, it is not. Only polygons are
// examined, not lines.
QVector<QVector<QPointF>> Topology::sharedArcs(
    const QString &object, const std::function<QString(const Geometry &)> &groupOf) const {
  QHash<int, QSet<int>> users;
  QHash<int, QString> groupOfUser;
  const QVector<Geometry> members = geometries(object);
  for (int g = 0; g < members.size(); ++g) {
    const QString group = groupOf(members[g]);
    if (group.isEmpty())
      continue;
    for (const Polygon &polygon : members[g].polygons)
      for (const Ring &ring : polygon)
        for (int index : ring) {
          const int arc = index < 0 ? ~index : index;
          // An arc between two groups (a border between countries) is none of theirs.
          if (!groupOfUser.contains(arc))
            groupOfUser.insert(arc, group);
          else if (groupOfUser.value(arc) != group)
            groupOfUser[arc].clear();
          // A set of geometry positions, not a counter: a geometry that uses the arc twice, in
          // either direction, is still one user.
          users[arc].insert(g);
        }
  }
  QVector<int> shared;
  for (auto it = users.begin(); it != users.end(); ++it)
    if (it.value().size() > 1 && !groupOfUser.value(it.key()).isEmpty())
      shared.append(it.key());
  // QHash iterates in no fixed order; sorting by arc index keeps the output the same from run to
  // run.
  std::sort(shared.begin(), shared.end());
  QVector<QVector<QPointF>> lines;
  for (int arc : shared)
    lines.append(arcs_.value(arc));
  return lines;
}
