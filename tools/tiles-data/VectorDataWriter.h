#ifndef TILESDATA_VECTORDATAWRITER_H
#define TILESDATA_VECTORDATAWRITER_H

#include "FeatureSet.h"
#include "Topology.h"

// Writes the vector files of data/tiles/ (formats in mapservice/tiles/WorldDataFormat.h).
class VectorDataWriter {
public:
  // Land rings from `land` (object "land") and the borders between countries of `countries`
  // (object "countries"): arcs that two different countries share.
  static bool writeWorld(const Topology &land, const Topology &countries, const QString &path,
                         QString *error);
  // One label per country, anchored inside its largest part.
  static bool writeCountryLabels(const Topology &countries, const QString &path, QString *error);
  static bool writeFeatures(const FeatureSet &features, const QString &path, QString *error);
};

#endif
