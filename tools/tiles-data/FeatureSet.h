#ifndef TILESDATA_FEATURESET_H
#define TILESDATA_FEATURESET_H

#include <QPointF>
#include <QVector>

// The lakes, glaciers, rivers and first-level borders of one outline detail, in degrees of
// longitude and latitude; rings are closed, their last point not repeated.
struct FeatureSet {
  using Line = QVector<QPointF>;
  QVector<Line> lakes;    // rings; an island ring inside a lake leaves a hole (even-odd fill)
  QVector<Line> glaciers; // rings
  QVector<Line> rivers;   // open lines
  QVector<Line> regionBorders; // open lines between the first-level regions of a country
};

#endif
