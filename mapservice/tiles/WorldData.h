#ifndef MAPSERVICE_WORLDDATA_H
#define MAPSERVICE_WORLDDATA_H

#include "mapservice/tiles/GeoRaster.h"
#include "mapservice/tiles/VectorLayer.h"

#include <QString>
#include <QVector>

#include <mutex>

namespace mapservice {

// The map data of data/tiles/, loaded on first use (from any thread, once) and read-only after.
// A missing or damaged file is reported once with qWarning and leaves its part empty, so tiles
// still come out, without that part.
class WorldData {
public:
  // Outline detail: Natural Earth at 1:110 million, 1:50 million and 1:10 million (lakes,
  // rivers, glaciers and regional borders: see data/README.md).
  enum Detail { Coarse, Medium, Fine, DetailCount };

  struct Place {
    QString name;
    QPointF world; // world units
    quint32 population = 0;
    quint8 kind = 0; // worldformat::PlaceKind
  };
  struct CountryLabel {
    QString name;
    QPointF world;
    QSizeF extent; // of the country's largest part, world units
  };

  explicit WorldData(const QString &directory);
  // Beside the running program (bin/../share/mapservice/tiles, also right for the tests'
  // folder of the build tree), else the build tree's copy.
  static QString defaultDirectory();
  static Detail detailForZoom(int zoom);

  const QString &directory() const { return directory_; }
  const VectorLayer &land(Detail detail);    // closed rings
  const VectorLayer &coasts(Detail detail);  // land outlines without the cuts at 180° and the pole
  const VectorLayer &borders(Detail detail); // land borders between countries
  const VectorLayer &lakes(Detail detail);   // rings; islands in lakes are rings inside them
  const VectorLayer &glaciers(Detail detail); // rings
  const VectorLayer &rivers(Detail detail);
  const VectorLayer &regionBorders(Detail detail); // between states, provinces and the like
  const QVector<Place> &places();            // most important first
  const QVector<CountryLabel> &countryLabels(); // largest first
  const GeoRaster &imagery();
  const GeoRaster &relief();
  // Height in metres for each grey value of relief() (256 entries; empty without relief).
  const QVector<float> &reliefLevels();

private:
  struct Outlines {
    VectorLayer land, coasts, borders, lakes, glaciers, rivers, regionBorders;
  };
  void loadOutlines(Detail detail);
  const Outlines &outlines(Detail detail);
  void loadPlaces();
  void loadCountryLabels();
  void loadRelief();
  QByteArray readCompressed(const QString &name, quint32 magic);

  QString directory_;
  Outlines outlines_[DetailCount];
  std::once_flag outlinesOnce_[DetailCount];
  QVector<Place> places_;
  std::once_flag placesOnce_;
  QVector<CountryLabel> countryLabels_;
  std::once_flag labelsOnce_;
  GeoRaster imagery_;
  std::once_flag imageryOnce_;
  GeoRaster relief_;
  QVector<float> reliefLevels_;
  std::once_flag reliefOnce_;
};

} // namespace mapservice

#endif
