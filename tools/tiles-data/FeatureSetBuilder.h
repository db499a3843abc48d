#ifndef TILESDATA_FEATURESETBUILDER_H
#define TILESDATA_FEATURESETBUILDER_H

#include "FeatureSet.h"
#include "Topology.h"

#include <QStringList>

// Takes the pieces of a FeatureSet from the TopoJSON sources.
class FeatureSetBuilder {
public:
  // Every ring (outer rings and holes) of the polygons of `object`.
  static QVector<FeatureSet::Line> polygonRings(const Topology &topology, const QString &object);
  static QVector<FeatureSet::Line> lineStrings(const Topology &topology, const QString &object);
  // The rings of the polygons of `object` whose outer ring does not lie inside one of
  // `covered`: a finer source's lakes come first, the coarser one fills in the rest.
  static QVector<FeatureSet::Line> polygonRingsOutside(const Topology &topology,
                                                       const QString &object,
                                                       const QVector<FeatureSet::Line> &covered);
  // Borders between the regions (geometries of `object`) of the same country, for the countries
  // named in `countries` by the regions' "gu" property (ISO 3166-1 alpha-3).
  static QVector<FeatureSet::Line> regionBorders(const Topology &topology, const QString &object,
                                                 const QStringList &countries);
  // Borders between all the geometries of `object`, the regions of one country.
  static QVector<FeatureSet::Line> regionBorders(const Topology &topology, const QString &object);
};

#endif
