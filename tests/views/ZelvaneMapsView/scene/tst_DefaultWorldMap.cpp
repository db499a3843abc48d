#include <QtTest>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "dovrel/core/Graph.h"
#include "dovrel/core/LayoutProperty.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/resources/ZelvaneMapViewResource.h"
#include "views/ZelvaneMapsView/scene/MapNodesToPolygons.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"

// The default world map as the view reads it from the plug-in's resources: the file keeps its
// format, no ring wraps across the antimeridian or leaves the map, every ring is simple, and
// points all over the Earth lie in the country that the source outlines give them through an
// independent spherical test (data/default-map-reference-points.tsv, written with the map's
// generator in tools/polygon-map/ but from the source alone).

namespace {

using Ring = std::vector<dov::Coord>;

const QString kMap = QStringLiteral(":/MAPAGR4.txt");
const QString kCountryIds = QStringLiteral(DOV_SOURCE_DIR "/data/polygons/MAPAGR4-countries.tsv");
const QString kReferencePoints = QStringLiteral(
    DOV_SOURCE_DIR "/tests/views/ZelvaneMapsView/scene/data/default-map-reference-points.tsv");
// The map plane's edges: longitude ±180 and the Mercator limit. Vertices are written to 1e-6 rad,
// at most 7e-4 plane units (at the Mercator limit), and read as floats.
constexpr double kWorldEdge = 360.0;
constexpr double kWriteSlack = 1e-3;

struct ReferencePoint {
  double latitude;
  double longitude;
  QString country; // empty: in none
};

QByteArrayList fileLines(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qFatal("cannot read %s", qPrintable(path));
  }
  QByteArrayList lines;
  while (!file.atEnd()) {
    lines << file.readLine();
  }
  return lines;
}

// Orientation of c seen from a to b: 1 left, -1 right, 0 in line.
int orientation(const dov::Coord &a, const dov::Coord &b, const dov::Coord &c) {
  const double cross = (double(b.x) - a.x) * (double(c.y) - a.y) -
                       (double(b.y) - a.y) * (double(c.x) - a.x);
  return (cross > 0) - (cross < 0);
}

bool withinBox(const dov::Coord &a, const dov::Coord &b, const dov::Coord &p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(const dov::Coord &a, const dov::Coord &b, const dov::Coord &c,
                  const dov::Coord &d) {
  const int abc = orientation(a, b, c), abd = orientation(a, b, d);
  const int cda = orientation(c, d, a), cdb = orientation(c, d, b);
  if (abc * abd < 0 && cda * cdb < 0) {
    return true;
  }
  return (abc == 0 && withinBox(a, b, c)) || (abd == 0 && withinBox(a, b, d)) ||
         (cda == 0 && withinBox(c, d, a)) || (cdb == 0 && withinBox(c, d, b));
}

// What keeps a ring (closed from its last vertex back to its first) from being simple; empty
// when it is. Plain O(n²) over its edges.
QString simplicityFault(const Ring &ring) {
  const std::size_t n = ring.size();
  if (n < 3) {
    return QStringLiteral("fewer than three vertices");
  }
  const auto vertex = [&ring, n](std::size_t i) { return ring[i % n]; };
  for (std::size_t i = 0; i < n; ++i) {
    if (vertex(i) == vertex(i + 1)) {
      return QStringLiteral("vertex %1 repeated").arg(i);
    }
    // Neighbouring edges share a vertex and must not fold back onto each other.
    if (orientation(vertex(i), vertex(i + 1), vertex(i + 2)) == 0 &&
        !withinBox(vertex(i), vertex(i + 2), vertex(i + 1))) {
      return QStringLiteral("edges %1 and %2 fold back").arg(i).arg(i + 1);
    }
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) {
        continue;
      }
      if (segmentsMeet(vertex(i), vertex(i + 1), vertex(j), vertex(j + 1))) {
        return QStringLiteral("edges %1 and %2 meet").arg(i).arg(j);
      }
    }
  }
  return QString();
}

// An edge reaching more than half way round the world does not belong on the map, unless it runs
// along its top or bottom edge, closing a ring around a pole.
bool wrapsAround(const dov::Coord &a, const dov::Coord &b) {
  const bool alongMapEdge = a.y == b.y && std::fabs(a.y) > kWorldEdge - kWriteSlack;
  return std::fabs(double(b.x) - a.x) > kWorldEdge && !alongMapEdge;
}

} // namespace

class TestDefaultWorldMap : public QObject {
  Q_OBJECT

  std::unique_ptr<dov::GlComposite> map;
  const dov::GlComplexPolygon *world = nullptr;
  QByteArrayList lines;
  std::vector<int> ringIds; // the country id of every ring the reader gives, in its order
  std::map<QString, int> idOfCountry;
  std::map<int, QString> countryOfId;
  std::vector<ReferencePoint> points;

  // The ids of the countries holding a map-plane point: those with an odd number of their rings
  // around it (South Africa's ring around Lesotho is a hole).
  std::set<int> countriesAt(const dov::Coord &at) const {
    std::map<int, int> rings;
    for (std::size_t i = 0; i < ringIds.size(); ++i) {
      if (dov::ringContains(world->getPolygonSides()[i], at)) {
        ++rings[ringIds[i]];
      }
    }
    std::set<int> countries;
    for (const auto &[id, count] : rings) {
      if (count % 2) {
        countries.insert(id);
      }
    }
    return countries;
  }

  QString namesOf(const std::set<int> &ids) const {
    QStringList names;
    for (int id : ids) {
      names << countryOfId.at(id);
    }
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1String(", "));
  }

  static QString describe(const ReferencePoint &point) {
    return QStringLiteral("(%1, %2)").arg(point.latitude).arg(point.longitude);
  }

  static QString firstFaults(const QStringList &faults) {
    return QStringLiteral("%1 faults, first ones:\n  ").arg(faults.size()) +
           faults.mid(0, 20).join(QLatin1String("\n  "));
  }

private slots:
  void initTestCase() {
    dov::initZelvaneMapViewResource();
    map.reset(dov::readCsvFile(kMap));
    QVERIFY(map);
    QCOMPARE(map->getGlEntities().size(), std::size_t(1));
    world = static_cast<const dov::GlComplexPolygon *>(map->findGlEntity("polygon"));
    QVERIFY(world);
    lines = fileLines(kMap);
    // A ring starts at a data line after a separator or after another id, as the reader sees it.
    bool afterBreak = true;
    for (const QByteArray &line : lines) {
      const QByteArrayList fields = line.trimmed().split('\t');
      if (fields.size() != 3) {
        afterBreak = true;
        continue;
      }
      const int id = fields[0].toInt();
      if (afterBreak || id != ringIds.back()) {
        ringIds.push_back(id);
      }
      afterBreak = false;
    }
    // The reader keeps every ring, so that its rings and the file's pair up.
    QCOMPARE(world->getPolygonSides().size(), ringIds.size());
    for (const QByteArray &line : fileLines(kCountryIds)) {
      const QList<QByteArray> fields = line.trimmed().split('\t');
      QCOMPARE(fields.size(), 2);
      idOfCountry[QString::fromUtf8(fields[1])] = fields[0].toInt();
      countryOfId[fields[0].toInt()] = QString::fromUtf8(fields[1]);
    }
    for (const QByteArray &line : fileLines(kReferencePoints)) {
      if (line.startsWith('#')) {
        continue;
      }
      const QList<QByteArray> fields = line.chopped(1).split('\t');
      QCOMPARE(fields.size(), 3);
      points.push_back({fields[0].toDouble(), fields[1].toDouble(), QString::fromUtf8(fields[2])});
      QVERIFY2(points.back().country.isEmpty() || idOfCountry.count(points.back().country),
               qPrintable(points.back().country));
    }
    QVERIFY(points.size() > 1000);
  }

  // "id<TAB>latitude<TAB>longitude" in radians with six decimals, "\r\n" line ends, every ring
  // closed and separated from the next of its country by a line holding the id; ids 1, 2, ... in
  // order, one per country of the id table.
  void fileKeepsItsFormat() {
    const QRegularExpression dataLine(QStringLiteral("^\\d+\\t-?\\d\\.\\d{6}\\t-?\\d\\.\\d{6}$"));
    QByteArray ringStart, previous;
    int previousId = 0;
    for (int i = 0; i < lines.size(); ++i) {
      const QByteArray &line = lines[i];
      QVERIFY2(line.endsWith("\r\n"), qPrintable(QStringLiteral("line %1").arg(i + 1)));
      const QByteArray text = line.chopped(2);
      if (!text.contains('\t')) {
        QCOMPARE(text.toInt(), previousId);
        QCOMPARE(previous, ringStart);
        QVERIFY(i + 1 < lines.size() && lines[i + 1].startsWith(text + '\t'));
        ringStart.clear();
        continue;
      }
      QVERIFY2(dataLine.match(QString::fromLatin1(text)).hasMatch(), text.constData());
      const int id = text.left(text.indexOf('\t')).toInt();
      if (id != previousId) {
        QCOMPARE(id, previousId + 1);
        QCOMPARE(previous, ringStart);
        ringStart.clear();
      }
      if (ringStart.isEmpty()) {
        ringStart = text;
      }
      previous = text;
      previousId = id;
    }
    QCOMPARE(previous, ringStart);
    QCOMPARE(previousId, int(countryOfId.size()));
  }

  // Every vertex on the map plane, no edge jumping across the antimeridian (a ring that crosses
  // it is cut there), so no ring is wider than the world.
  void ringsStayOnTheMap() {
    QStringList faults;
    const auto &rings = world->getPolygonSides();
    for (std::size_t r = 0; r < rings.size(); ++r) {
      const Ring &ring = rings[r];
      const QString where = QStringLiteral("%1, ring %2").arg(countryOfId[ringIds[r]]).arg(r);
      float west = ring.front().x, east = west;
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const dov::Coord &v = ring[i];
        west = std::min(west, v.x);
        east = std::max(east, v.x);
        if (!(std::fabs(v.x) <= kWorldEdge + kWriteSlack && std::fabs(v.y) <= kWorldEdge + kWriteSlack)) {
          faults << where + QStringLiteral(": vertex %1 at (%2, %3)").arg(i).arg(v.x).arg(v.y);
        }
        if (wrapsAround(v, ring[(i + 1) % ring.size()])) {
          faults << where + QStringLiteral(": edge %1 jumps from x %2 to %3")
                                .arg(i).arg(v.x).arg(ring[(i + 1) % ring.size()].x);
        }
      }
      if (east - west > 2 * kWorldEdge + kWriteSlack) {
        faults << where + QStringLiteral(": %1° wide").arg((east - west) / 2);
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(firstFaults(faults)));
  }

  // No ring crosses or touches itself, folds back or repeats a vertex.
  void ringsAreSimple() {
    QStringList faults;
    const auto &rings = world->getPolygonSides();
    for (std::size_t r = 0; r < rings.size(); ++r) {
      const QString fault = simplicityFault(rings[r]);
      if (!fault.isEmpty()) {
        faults << QStringLiteral("%1, ring %2: %3").arg(countryOfId[ringIds[r]]).arg(r).arg(fault);
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(firstFaults(faults)));
  }

  // Each reference point lies in exactly its country, or in none, by the crossing test that
  // map-to-polygon uses; and the map is filled there exactly when it is land.
  void pointsLieInTheirReferenceCountry() {
    QStringList faults;
    int onLand = 0;
    for (const ReferencePoint &point : points) {
      const dov::Coord at = dov::mapPlanePoint(point.latitude, point.longitude);
      std::set<int> expected;
      if (!point.country.isEmpty()) {
        expected.insert(idOfCountry.at(point.country));
        ++onLand;
      }
      const std::set<int> found = countriesAt(at);
      if (found != expected) {
        faults << describe(point) + QStringLiteral(" lies in %1, not in %2")
                                        .arg(namesOf(found), namesOf(expected));
      }
      if (world->contains(at.x, at.y) != !expected.empty()) {
        faults << describe(point) + QStringLiteral(" is drawn %1")
                                        .arg(expected.empty() ? "as land" : "as sea");
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(firstFaults(faults)));
    QVERIFY(onLand > 0 && onLand < int(points.size()));
  }

  // Map-to-polygon moves the nodes on land, and only those.
  void mapToPolygonMovesTheNodesOnLand() {
    dov::Graph graph;
    dov::LayoutProperty layout(&graph);
    const std::vector<dov::node> nodes = graph.addNodes(unsigned(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
      layout.setNodeValue(nodes[i], dov::mapPlanePoint(points[i].latitude, points[i].longitude));
    }
    dov::mapNodesToPolygons(&graph, &layout, map.get());
    QStringList faults;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const bool moved = layout.getNodeValue(nodes[i]) !=
                         dov::mapPlanePoint(points[i].latitude, points[i].longitude);
      if (moved == points[i].country.isEmpty()) {
        faults << describe(points[i]) + (moved ? QStringLiteral(" at sea moved")
                                               : QStringLiteral(" in %1 stayed").arg(points[i].country));
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(firstFaults(faults)));
  }
};

QTEST_GUILESS_MAIN(TestDefaultWorldMap)
#include "tst_DefaultWorldMap.moc"
