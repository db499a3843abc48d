/*
 * Requests are sorted by method and then by path, and each gets a reply object immediately. The
 * script, images and errors are filled in before respond() returns, while a tile reply is parked
 * under a request id until the tile source signals that id. The parked replies are held weakly,
 * since their parent may delete them while a tile is still being drawn.
 */
#include "mapservice/web/ServiceResponder.h"

#include "mapservice/tiles/TileSource.h"
#include "mapservice/web/ServiceReply.h"
#include "mapservice/web/TilePath.h"

#include <QFile>
#include <QRegularExpression>
#include <atomic>

namespace mapservice {
namespace {

const QString kLoaderPath = QStringLiteral("/maps/api/js");
const QString kImagePrefix = QStringLiteral("/maps/api/images/");
const QString kTilePrefix = QStringLiteral("/tiles/");

// Tile sources may serve several responders and answer all of them through one signal: ids are
// unique in the process.
quint64 nextTileRequestId() {
  static std::atomic<quint64> last{0};
  return ++last;
}

void notFound(ServiceReply *reply) {
  reply->finishWithError(QNetworkReply::ContentNotFoundError, 404,
                         QStringLiteral("Not found: %1").arg(reply->url().path()));
}

} // namespace

ServiceResponder::ServiceResponder(TileSource *tiles, const QByteArray &loaderScript,
                                   QObject *parent)
    : QObject(parent), m_tiles(tiles), m_loaderScript(loaderScript) {
  if (tiles) {
    connect(tiles, &TileSource::tileReady, this, &ServiceResponder::deliverTile);
  }
}

void ServiceResponder::setLoaderScript(const QByteArray &script) {
  // Replies already answered keep the old script, as each stores its own body.
  m_loaderScript = script;
}

QNetworkReply *ServiceResponder::respond(QNetworkAccessManager::Operation operation,
                                         const QNetworkRequest &request, QObject *parent) {
  auto *reply = new ServiceReply(operation, request, parent);
  // path() leaves out the query, so /maps/api/js?sensor=false matches the loader path.
  const QString path = request.url().path();
  // Checked before the path, so a POST to an unknown address gets 405 and not 404.
  if (operation != QNetworkAccessManager::GetOperation) {
    reply->finishWithError(QNetworkReply::ContentOperationNotPermittedError, 405,
                           QStringLiteral("Only GET is served"));
  } else if (path == kLoaderPath) {
    reply->finishWithContent("application/javascript; charset=utf-8", m_loaderScript);
  } else if (path.startsWith(kImagePrefix)) {
    respondWithImage(reply, path.mid(kImagePrefix.size()));
  } else if (path.startsWith(kTilePrefix)) {
    respondWithTile(reply, path);
  } else {
    notFound(reply);
  }
  return reply;
}

void ServiceResponder::respondWithImage(ServiceReply *reply, const QString &name) {
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9-]+\\.png$"));
  QFile image(QStringLiteral(":/mapservice/web/leaflet/images/") + name);
  // The name becomes part of a resource path, so only a bare file name is accepted:
  // marker-icon.png passes, a/b.png and ../x.png do not. The pattern is tested first, and a
  // rejected name is never opened.
  if (!plainName.match(name).hasMatch() || !image.open(QIODevice::ReadOnly)) {
    notFound(reply);
    return;
  }
  reply->finishWithContent("image/png", image.readAll());
}

void ServiceResponder::respondWithTile(ServiceReply *reply, const QString &path) {
  const std::optional<TileKey> key = tileKeyFromPath(path);
  if (!key) {
    notFound(reply);
    return;
  }
  // Null when no source was given or it has been destroyed. A malformed tile path has already been
  // answered with 404 by then.
  if (!m_tiles) {
    reply->finishWithError(QNetworkReply::ServiceUnavailableError, 503,
                           QStringLiteral("No tile source"));
    return;
  }
  const quint64 requestId = nextTileRequestId();
  // Stored before the source is asked, so a tile delivered from inside requestTile() still finds
  // its reply.
  m_pendingTiles.insert(requestId, reply);
  // A reply deleted early takes its entry with it, which keeps the table from growing with
  // abandoned tiles.
  connect(reply, &QObject::destroyed, this, [this, requestId] { m_pendingTiles.remove(requestId); });
  m_tiles->requestTile(requestId, *key);
}

void ServiceResponder::deliverTile(quint64 requestId, const QByteArray &png) {
  // take() removes the entry, so an id is delivered at most once. Ids of other responders,
  // repeated ids and replies already deleted all give null and are ignored.
  const QPointer<ServiceReply> reply = m_pendingTiles.take(requestId);
  if (!reply) {
    return;
  }
  // An empty image is how a source reports failure; it becomes a 500 error and not an empty
  // picture.
  if (png.isEmpty()) {
    reply->finishWithError(QNetworkReply::InternalServerError, 500,
                           QStringLiteral("The tile could not be drawn"));
    return;
  }
  reply->finishWithContent("image/png", png);
}

} // namespace mapservice
