/*
 * Turns named objects of a topology into plain point lists: polygon rings, open lines and borders
 * between regions. Polygons take one path, in which the unfiltered call is the filtered one with
 * nothing covered. Borders are left to the topology's shared-arc search, steered by a grouping key
 * per geometry. No state is kept between calls.
 */
#include "FeatureSetBuilder.h"

#include "RingGeometry.h"

#include <algorithm>

namespace {

// Rings of fewer than three points enclose no area and are dropped one by one, so a degenerate
// hole does not cost the polygon its outer ring.
void appendRings(QVector<FeatureSet::Line> &rings, const Topology &topology,
                 const Topology::Polygon &polygon) {
  for (const Topology::Ring &ring : polygon) {
    FeatureSet::Line points = topology.ringPoints(ring);
    if (points.size() >= 3)
      rings.append(points);
  }
}

} // namespace

QVector<FeatureSet::Line> FeatureSetBuilder::polygonRings(const Topology &topology,
                                                          const QString &object) {
  // With no covering rings the test below is false for every polygon, so none is filtered out.
  return polygonRingsOutside(topology, object, {});
}

QVector<FeatureSet::Line> FeatureSetBuilder::lineStrings(const Topology &topology,
                                                         const QString &object) {
  QVector<FeatureSet::Line> lines;
  for (const Topology::Geometry &g : topology.geometries(object))
    for (const Topology::Line &line : g.lines) {
      FeatureSet::Line points = topology.linePoints(line);
      // A single point draws no line.
      if (points.size() >= 2)
        lines.append(points);
    }
  return lines;
}

QVector<FeatureSet::Line> FeatureSetBuilder::polygonRingsOutside(
    const Topology &topology, const QString &object, const QVector<FeatureSet::Line> &covered) {
  QVector<FeatureSet::Line> rings;
  for (const Topology::Geometry &g : topology.geometries(object))
    for (const Topology::Polygon &polygon : g.polygons) {
      // The first ring is taken as the outer one; without a usable outer ring the whole polygon is
      // skipped, holes included.
      const FeatureSet::Line outer = topology.ringPoints(polygon.value(0));
      if (outer.size() < 3)
        continue;
      // One interior point decides for the whole polygon. A partly overlapped one is therefore
      // kept or dropped entire, depending on where that point falls, and is never clipped.
      const QPointF inside = ringgeometry::interiorPoint(outer);
      const bool isCovered = std::any_of(covered.begin(), covered.end(), [&](const FeatureSet::Line &ring) {
        return ringgeometry::contains(ring, inside);
      });
      if (!isCovered)
        appendRings(rings, topology, polygon);
    }
  return rings;
}

QVector<FeatureSet::Line> FeatureSetBuilder::regionBorders(const Topology &topology,
                                                           const QString &object,
                                                           const QStringList &countries) {
  // The key is the region's country, so that borders are sought within a country; regions of
  // unlisted countries get an empty key.
  return topology.sharedArcs(object, [&countries](const Topology::Geometry &g) {
    const QString country = g.properties.value("gu").toString();
    return countries.contains(country) ? country : QString();
  });
}

QVector<FeatureSet::Line> FeatureSetBuilder::regionBorders(const Topology &topology,
                                                           const QString &object) {
  // A constant key puts every geometry in the same group.
  return topology.sharedArcs(object, [](const Topology::Geometry &) { return QStringLiteral("one"); });
}
