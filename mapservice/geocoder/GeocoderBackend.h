#ifndef MAPSERVICE_GEOCODERBACKEND_H
#define MAPSERVICE_GEOCODERBACKEND_H

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

namespace mapservice {

// Status names are the strings the map page sees (zelvane.maps.GeocoderStatus).
enum class GeocodeStatus { Ok, ZeroResults, OverQueryLimit, RequestDenied, InvalidRequest, UnknownError };

QString geocodeStatusName(GeocodeStatus status);

struct GeocodeMatch {
  QString formattedAddress;
  double latitude = 0;
  double longitude = 0;
};

// Answers address queries. An answer always arrives later through `answered`, never from inside
// `geocode`, as an online service would.
class GeocoderBackend : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~GeocoderBackend() override = default;

  virtual void geocode(int requestId, const QString &address) = 0;

signals:
  void answered(int requestId, mapservice::GeocodeStatus status,
                const QVector<mapservice::GeocodeMatch> &matches);
};

} // namespace mapservice

// Lets answers travel through queued connections and signal spies.
Q_DECLARE_METATYPE(mapservice::GeocodeStatus)
Q_DECLARE_METATYPE(mapservice::GeocodeMatch)

#endif
