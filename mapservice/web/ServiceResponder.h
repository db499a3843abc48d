#ifndef MAPSERVICE_SERVICERESPONDER_H
#define MAPSERVICE_SERVICERESPONDER_H

#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

namespace mapservice {

class ServiceReply;
class TileSource;

// Answers requests for the reserved host: the loader script, Leaflet's images and the map tiles.
// Tiles are answered when the tile source delivers them, so the GUI thread never waits.
class ServiceResponder : public QObject {
  Q_OBJECT
public:
  ServiceResponder(TileSource *tiles, const QByteArray &loaderScript, QObject *parent = nullptr);

  void setLoaderScript(const QByteArray &script);

  // A reply owned by parent; unknown paths are answered 404, anything but GET 405.
  QNetworkReply *respond(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                         QObject *parent);

private:
  void respondWithTile(ServiceReply *reply, const QString &path);
  void respondWithImage(ServiceReply *reply, const QString &name);
  void deliverTile(quint64 requestId, const QByteArray &png);

  QPointer<TileSource> m_tiles;
  QByteArray m_loaderScript;
  QHash<quint64, QPointer<ServiceReply>> m_pendingTiles;
};

} // namespace mapservice

#endif
