// Any address the page may ask for, with any operation: every reply finishes exactly once; only
// the service's own host is answered, anything else is refused; a tile is asked of the tile source
// only for a GET of a tile in the world, and the tile source's answer (or none, when the reply is
// dropped first) ends the reply cleanly.

#include "fuzz/support/FuzzApplication.h"
#include "mapservice/tiles/TileSource.h"
#include "mapservice/web/MapService.h"
#include "mapservice/web/ServiceNetworkAccessManager.h"
#include "mapservice/web/ServiceResponder.h"
#include "mapservice/web/TilePath.h"

#include <QBuffer>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using mapservice::TileKey;

constexpr int kAnswerTimeoutMs = 2000;
const QByteArray kLoaderScript = QByteArrayLiteral("/* loader */");
const QByteArray kPng = QByteArrayLiteral("\x89PNG tile");

// How the tile source answers.
enum class TileAnswer { AtOnce, Later, EmptyLater, Never };

class FakeTileSource : public mapservice::TileSource {
public:
  TileAnswer answer = TileAnswer::AtOnce;
  std::optional<TileKey> requested;

  void requestTile(quint64 requestId, const TileKey &key) override {
    if (requested)
      std::abort(); // one request, one tile
    requested = key;
    switch (answer) {
    case TileAnswer::AtOnce:
      emit tileReady(requestId, kPng);
      break;
    case TileAnswer::Later:
    case TileAnswer::EmptyLater: {
      const QByteArray png = answer == TileAnswer::Later ? kPng : QByteArray();
      QMetaObject::invokeMethod(
          this, [this, requestId, png] { emit tileReady(requestId, png); }, Qt::QueuedConnection);
      break;
    }
    case TileAnswer::Never:
      break;
    }
  }
};

struct Service {
  FakeTileSource tiles;
  mapservice::ServiceResponder responder{&tiles, kLoaderScript};
  mapservice::ServiceNetworkAccessManager network{&responder};
};

Service &service() {
  FuzzApplication::ensureCore();
  static Service *instance = new Service;
  return *instance;
}

QNetworkReply *send(QNetworkAccessManager &network, int operation, const QNetworkRequest &request) {
  switch (operation) {
  case 0:
  case 1:
    return network.get(request);
  case 2:
    return network.head(request);
  case 3:
    return network.post(request, QByteArrayLiteral("body"));
  case 4:
    return network.put(request, QByteArrayLiteral("body"));
  case 5:
    return network.deleteResource(request);
  default:
    return network.sendCustomRequest(request, QByteArrayLiteral("PATCH"));
  }
}

bool inWorld(const TileKey &key) {
  if (key.zoom < 0 || key.zoom > 20)
    return false;
  const int size = 1 << key.zoom;
  return key.x >= 0 && key.x < size && key.y >= 0 && key.y < size;
}

const char *styleId(mapservice::MapStyle style) {
  switch (style) {
  case mapservice::MapStyle::Road:
    return "roadmap";
  case mapservice::MapStyle::Satellite:
    return "satellite";
  case mapservice::MapStyle::Terrain:
    return "terrain";
  case mapservice::MapStyle::Hybrid:
    return "hybrid";
  }
  return "";
}

// The requested tile is the one of the address, and its own address names it again.
void checkTile(const TileKey &key, const QUrl &url, int operation) {
  const std::optional<TileKey> again = mapservice::tileKeyFromPath(
      QStringLiteral("/tiles/%1/%2/%3/%4.png")
          .arg(QLatin1String(styleId(key.style)))
          .arg(key.zoom)
          .arg(key.x)
          .arg(key.y));
  if (!inWorld(key) || operation > 1 || !mapservice::isServiceUrl(url) || !again ||
      again->style != key.style || again->zoom != key.zoom || again->x != key.x ||
      again->y != key.y)
    std::abort();
}

void checkFinished(QNetworkReply &reply, const QUrl &url, int operation, bool tileAsked) {
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!mapservice::isServiceUrl(url)) {
    if (reply.error() != QNetworkReply::ContentAccessDenied || tileAsked)
      std::abort();
    return;
  }
  if (operation > 1 && (status != 405 || tileAsked))
    std::abort();
  if (status == 200 && reply.readAll().isEmpty())
    std::abort();
}

} // namespace

// An input: one byte choosing the operation (low three bits) and the tile source's answer (next
// two), then the address as UTF-8, relative to the service's page when it is relative.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0)
    return 0;
  Service &s = service();
  const int operation = data[0] & 7;
  s.tiles.answer = static_cast<TileAnswer>((data[0] >> 3) & 3);
  s.tiles.requested.reset();
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
  const QUrl url = mapservice::pageBaseUrl().resolved(QUrl(text, QUrl::TolerantMode));

  int refusals = 0;
  const QMetaObject::Connection refused =
      QObject::connect(&s.network, &mapservice::ServiceNetworkAccessManager::requestRefused,
                       [&refusals](const QUrl &) { ++refusals; });
  std::unique_ptr<QNetworkReply> reply(send(s.network, operation, QNetworkRequest(url)));
  int finishedCount = 0;
  QObject::connect(reply.get(), &QNetworkReply::finished, [&finishedCount] { ++finishedCount; });
  if (s.tiles.requested)
    checkTile(*s.tiles.requested, url, operation);

  if (s.tiles.requested && s.tiles.answer == TileAnswer::Never) {
    // The page gave up on the tile: dropping the reply must leave nothing behind that fires.
    reply.reset();
    FuzzApplication::processPending();
  } else {
    if (!FuzzApplication::processUntil([&reply] { return reply->isFinished(); }, kAnswerTimeoutMs)) {
      std::fprintf(stderr, "no answer within %d ms\n", kAnswerTimeoutMs);
      std::abort();
    }
    FuzzApplication::processPending();
    if (finishedCount != 1)
      std::abort();
    checkFinished(*reply, url, operation, s.tiles.requested.has_value());
  }
  QObject::disconnect(refused);
  if (refusals != (mapservice::isServiceUrl(url) ? 0 : 1))
    std::abort();
  return 0;
}
