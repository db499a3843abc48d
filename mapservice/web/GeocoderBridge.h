#ifndef MAPSERVICE_GEOCODERBRIDGE_H
#define MAPSERVICE_GEOCODERBRIDGE_H

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>

namespace mapservice {

class GeocoderBackend;

// The window object through which the page's zelvane.maps.Geocoder reaches the geocoder backend.
// The address crosses as a string argument, never as script text. Every request is answered
// exactly once, always later from the event loop; requests still open when the backend goes away
// are answered with "ERROR".
class GeocoderBridge : public QObject {
  Q_OBJECT
public:
  static constexpr const char *kWindowObjectName = "zelvaneGeocoderBridge";

  explicit GeocoderBridge(GeocoderBackend *backend, QObject *parent = nullptr);

  // Starts a request and returns its id, which `answered` carries back.
  Q_INVOKABLE int geocode(const QString &address);

signals:
  // status: a zelvane.maps.GeocoderStatus name; matches: maps with formattedAddress, latitude and
  // longitude.
  void answered(int requestId, const QString &status, const QVariantList &matches);

private:
  void answerLater(int requestId, const QString &status, const QVariantList &matches);

  QPointer<GeocoderBackend> m_backend;
  QSet<int> m_openRequests;
};

} // namespace mapservice

#endif
