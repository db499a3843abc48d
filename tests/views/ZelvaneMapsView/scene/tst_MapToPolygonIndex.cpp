// The indexed map-to-polygon answers as testing every polygon and every ring in turn did
// (ReferenceMapToPolygon.h), for every point: which polygons hold it and the first ring of each
// that does. Points of a deterministic sample over the default map and over maps made of its rings,
// among them points exactly on vertices, on horizontal edges, on the lines through vertices, on
// the boxes of rings and just right of edges; and over rings of extreme coordinates.

#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ReferenceMapToPolygon.h"
#include "dovrel/ogl/GlSphere.h"
#include "views/ZelvaneMapsView/resources/ZelvaneMapViewResource.h"
#include "views/ZelvaneMapsView/scene/MapNodesToPolygons.h"
#include "views/ZelvaneMapsView/scene/PolygonMapIndex.h"
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"

namespace {

using Ring = std::vector<dov::Coord>;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

const dov::Color kFill(0, 0, 0, 50);

// Points that probe every ring of `rings` where the crossing test is closest to its edges.
std::vector<dov::Coord> pointsOnTheRings(const std::vector<Ring> &rings) {
  std::vector<dov::Coord> points;
  for (const Ring &ring : rings) {
    dov::BoundingBox box;
    dov::Coord last = ring.back();
    for (const dov::Coord &vertex : ring) {
      box.expand(vertex);
      const float right = std::max(last.x, vertex.x);
      points.push_back(vertex);
      points.push_back({(last.x + vertex.x) / 2, (last.y + vertex.y) / 2});
      // On the line through the vertex, either side of the edge, and just right of the edge's
      // rightmost end, where only the rounding of the crossing decides.
      points.push_back({vertex.x - 0.5f, vertex.y});
      points.push_back({std::nextafter(right, kInfinity), vertex.y});
      points.push_back({std::nextafter(right, kInfinity), (last.y + vertex.y) / 2});
      points.push_back({std::nextafter(vertex.x, -kInfinity), std::nextafter(vertex.y, kInfinity)});
      if (last.y == vertex.y) {
        points.push_back({(last.x + vertex.x) / 2, vertex.y});
      }
      last = vertex;
    }
    const dov::Coord low = box.min(), high = box.max(), centre = box.center();
    for (const dov::Coord &corner :
         {low, high, dov::Coord(low.x, high.y), dov::Coord(high.x, low.y),
          dov::Coord(low.x, centre.y), dov::Coord(high.x, centre.y), dov::Coord(centre.x, low.y),
          dov::Coord(centre.x, high.y)}) {
      points.push_back(corner);
    }
  }
  return points;
}

std::vector<dov::Coord> uniformPoints(const dov::BoundingBox &over, int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> x(over.min().x - 20, over.max().x + 20);
  std::uniform_real_distribution<float> y(over.min().y - 20, over.max().y + 20);
  std::vector<dov::Coord> points;
  for (int i = 0; i < count; ++i) {
    points.push_back({x(random), y(random)});
  }
  return points;
}

// Points no index can place: not finite, too large for the test's arithmetic, or off the plane.
std::vector<dov::Coord> unplaceablePoints(const dov::Coord &inside) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  return {{nan, inside.y},        {inside.x, nan},         {kInfinity, inside.y},
          {-kInfinity, inside.y}, {inside.x, -kInfinity},  {1e31f, inside.y},
          {inside.x, -1e31f},     {inside.x, inside.y, 1}, {inside.x, inside.y, nan}};
}

QString describe(const std::vector<std::pair<unsigned, int>> &matches) {
  QStringList text;
  for (const auto &[polygon, ring] : matches) {
    text << QStringLiteral("polygon %1 ring %2").arg(polygon).arg(ring);
  }
  return text.isEmpty() ? QStringLiteral("none") : text.join(", ");
}

// Empty when the index and the scan agree on every point; else the first point where not.
QString disagreement(const dov::GlComposite &map, const std::vector<dov::Coord> &points) {
  const dov::PolygonMapIndex index(map);
  std::vector<dov::PolygonMapIndex::Match> matches;
  for (const dov::Coord &point : points) {
    matches.clear();
    index.matchesAt(point, matches);
    std::vector<std::pair<unsigned, int>> indexed;
    for (const dov::PolygonMapIndex::Match &match : matches) {
      indexed.emplace_back(match.polygon, match.ring);
    }
    const auto scanned = reference::matchesAt(map, point);
    if (indexed != scanned) {
      char at[128];
      std::snprintf(at, sizeof at, "(%.9g, %.9g, %.9g)", double(point.x), double(point.y),
                    double(point.z));
      return QStringLiteral("at %1 the index finds %2, the scan %3")
          .arg(at, describe(indexed), describe(scanned));
    }
  }
  return QString();
}

} // namespace

class TestMapToPolygonIndex : public QObject {
  Q_OBJECT

  std::unique_ptr<dov::GlComposite> world;
  std::vector<Ring> worldRings;

  // The world's rings as one polygon each, and again in 40 interleaved groups (spread over the
  // world, so that their boxes overlap), under one polygon of them all and beside an entity that
  // is no polygon.
  std::unique_ptr<dov::GlComposite> countriesMap() const {
    auto map = std::make_unique<dov::GlComposite>(true);
    std::vector<std::vector<Ring>> groups(40);
    for (std::size_t i = 0; i < worldRings.size(); ++i) {
      map->addGlEntity(new dov::GlComplexPolygon({worldRings[i]}, kFill),
                       "ring " + std::to_string(i));
      groups[i % groups.size()].push_back(worldRings[i]);
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
      map->addGlEntity(new dov::GlComplexPolygon(groups[i], kFill), "group " + std::to_string(i));
    }
    map->addGlEntity(new dov::GlComplexPolygon(worldRings, kFill), "all");
    map->addGlEntity(new dov::GlSphere(dov::Coord(0, 0, 0), 100), "globe");
    return map;
  }

  std::vector<dov::Coord> worldSample(int uniform) const {
    std::vector<dov::Coord> points = pointsOnTheRings(worldRings);
    const dov::BoundingBox box =
        static_cast<dov::GlComplexPolygon *>(world->findGlEntity("polygon"))->getBoundingBox();
    for (const dov::Coord &point : uniformPoints(box, uniform, 1)) {
      points.push_back(point);
    }
    for (const dov::Coord &point : unplaceablePoints(worldRings.front().front())) {
      points.push_back(point);
    }
    return points;
  }

private slots:
  void initTestCase() {
    dov::initZelvaneMapViewResource();
    world.reset(dov::readCsvFile(QStringLiteral(":/MAPAGR4.txt")));
    QVERIFY(world);
    worldRings =
        static_cast<dov::GlComplexPolygon *>(world->findGlEntity("polygon"))->getPolygonSides();
    QVERIFY(worldRings.size() > 250);
  }

  void defaultMapAgreesWithTheScan() {
    const std::vector<dov::Coord> points = worldSample(150000);
    QVERIFY(points.size() > 200000);
    const QString fault = disagreement(*world, points);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  void mapOfManyPolygonsAgreesWithTheScan() {
    const QString fault = disagreement(*countriesMap(), worldSample(30000));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // Rings the index must leave to the scan (points not finite or beyond the arithmetic's range),
  // rings of subnormal size and rings whose crossings round past their edges' ends: vertices
  // of widely different sizes.
  void extremeRingsAgreeWithTheScan() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    std::vector<Ring> rings = {
        {{0, 0}, {10, 0}, {nan, 5}, {0, 10}},
        {{0, 0}, {10, 0}, {kInfinity, 5}, {0, 10}},
        {{-1e35f, -1e35f}, {1e35f, -1e35f}, {0, 1e35f}},
        {{0, 0}, {4 * tiny, 0}, {4 * tiny, 4 * tiny}, {0, 8 * tiny}},
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}}, // crossing itself
        {{2, 2}, {2, 2}, {3, 3}, {3, 3}, {2, 4}},
    };
    // The crossing of the first ring's first edge overflows to infinity; the second ring stretches
    // the polygon's box to the largest float.
    const std::vector<Ring> overflowing = {{{3e38f, 0}, {-3e38f, 10}, {-3e38f, 0}},
                                           {{3.4e38f, 100}, {3.3e38f, 100}, {3.4e38f, 101}}};
    rings.insert(rings.end(), overflowing.begin(), overflowing.end());
    std::mt19937 random(5);
    std::uniform_real_distribution<float> magnitude(-30, 30);
    for (int i = 0; i < 600; ++i) {
      Ring ring;
      for (int v = 0; v < 3 + i % 5; ++v) {
        ring.push_back({std::copysign(std::exp2(magnitude(random)), magnitude(random)),
                        std::copysign(std::exp2(magnitude(random)), magnitude(random))});
      }
      rings.push_back(ring);
    }
    dov::GlComposite map(true);
    for (std::size_t i = 0; i < rings.size(); ++i) {
      map.addGlEntity(new dov::GlComplexPolygon({rings[i]}, kFill), "extreme " + std::to_string(i));
    }
    map.addGlEntity(new dov::GlComplexPolygon(rings, kFill), "all extremes");
    map.addGlEntity(new dov::GlComplexPolygon(overflowing, kFill), "overflowing");
    std::vector<dov::Coord> points = pointsOnTheRings(rings);
    for (const dov::Coord &point : unplaceablePoints({5, 5})) {
      points.push_back(point);
    }
    points.push_back({3.4e38f, 5});
    const QString fault = disagreement(map, points);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // A graph large enough to be shared among threads: every node ends where the scan put it and
  // every polygon takes the colours the scan gave it.
  void mapNodesToPolygonsMovesAndColoursAsTheScan() {
    std::vector<dov::Coord> sample;
    const std::vector<dov::Coord> all = worldSample(40000);
    for (std::size_t i = 0; i < all.size(); i += 3) {
      sample.push_back(all[i]);
    }
    QVERIFY(sample.size() > 32768);
    std::unique_ptr<dov::GlComposite> indexedMap = countriesMap();
    std::unique_ptr<dov::GlComposite> scannedMap = countriesMap();
    dov::Graph graph;
    const std::vector<dov::node> nodes = graph.addNodes(unsigned(sample.size()));
    auto *colors = graph.getProperty<dov::ColorProperty>("viewColor");
    auto *borderColors = graph.getProperty<dov::ColorProperty>("viewBorderColor");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      colors->setNodeValue(nodes[i], dov::Color(i % 251, i / 251 % 251, i / 63001 % 251));
      borderColors->setNodeValue(nodes[i], dov::Color(i % 13, i % 17, i % 19, i % 23));
    }
    dov::LayoutProperty indexedLayout(&graph);
    dov::LayoutProperty scannedLayout(&graph);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      indexedLayout.setNodeValue(nodes[i], sample[i]);
      scannedLayout.setNodeValue(nodes[i], sample[i]);
    }
    dov::mapNodesToPolygons(&graph, &indexedLayout, indexedMap.get());
    reference::mapNodesToPolygons(&graph, &scannedLayout, scannedMap.get());
    int moved = 0;
    QStringList misplaced;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const dov::Coord indexed = indexedLayout.getNodeValue(nodes[i]);
      const dov::Coord scanned = scannedLayout.getNodeValue(nodes[i]);
      if (std::memcmp(&indexed, &scanned, sizeof indexed) != 0) {
        misplaced << QString::number(i);
      }
      moved += std::memcmp(&indexed, &sample[i], sizeof indexed) != 0;
    }
    QVERIFY2(misplaced.isEmpty(), qPrintable("misplaced nodes: " + misplaced.mid(0, 10).join(' ')));
    QVERIFY(moved > 1000);
    for (const auto &[name, entity] : scannedMap->getGlEntities()) {
      const auto *scanned = dynamic_cast<dov::GlComplexPolygon *>(entity);
      const auto *indexed = dynamic_cast<dov::GlComplexPolygon *>(indexedMap->findGlEntity(name));
      if (scanned) {
        QCOMPARE(indexed->getFillColor(), scanned->getFillColor());
        QCOMPARE(indexed->getOutlineColor(), scanned->getOutlineColor());
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestMapToPolygonIndex)
#include "tst_MapToPolygonIndex.moc"
