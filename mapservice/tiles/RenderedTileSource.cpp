/*
 * Answers tile requests from the cache or by drawing on the thread pool. A valid key is wrapped,
 * then looked up in the cache and among the tiles being drawn; only if it is in neither does a job
 * start. The worker caches the PNG and posts deliver to the source's thread, which answers all
 * requests that gathered meanwhile.
 */
#include "mapservice/tiles/RenderedTileSource.h"

#include "mapservice/tiles/MercatorProjection.h"

#include <QMetaObject>

#include <algorithm>

namespace mapservice {

RenderedTileSource::RenderedTileSource(QObject *parent)
    : RenderedTileSource(WorldData::defaultDirectory(), parent) {}

RenderedTileSource::RenderedTileSource(const QString &dataDirectory, QObject *parent)
    : TileSource(parent), renderer_(std::make_shared<TileRenderer>(dataDirectory)) {
  // Leave a core to the interface.
  pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

RenderedTileSource::~RenderedTileSource() {
  // Drops the jobs not yet started. Those already running use cache_ and this object, so they must
  // finish before the members are destroyed.
  pool_.clear();
  pool_.waitForDone();
}

void RenderedTileSource::requestTile(quint64 requestId, const TileKey &key) {
  if (!MercatorProjection::isValid(key)) {
    QMetaObject::invokeMethod(
        this, [this, requestId] { emit tileReady(requestId, QByteArray()); }, Qt::QueuedConnection);
    return;
  }
  const TileKey tileKey = MercatorProjection::wrapped(key);
  QByteArray png;
  if (cache_.find(tileKey, &png)) {
    QMetaObject::invokeMethod(
        this, [this, requestId, png] { emit tileReady(requestId, png); }, Qt::QueuedConnection);
    return;
  }
  const quint64 cacheKey = TileCache::keyOf(tileKey);
  auto waiting = waiting_.find(cacheKey);
  if (waiting != waiting_.end()) {
    waiting->append(requestId); // the same tile is already being drawn
    return;
  }
  waiting_.insert(cacheKey, {requestId});
  std::shared_ptr<TileRenderer> renderer = renderer_;
  pool_.start([this, renderer, tileKey, cacheKey] {
    const QByteArray drawn = renderer->renderPng(tileKey);
    // Cached before the delivery is posted, so that requests arriving after the waiting entry is
    // gone can find the tile here.
    cache_.insert(tileKey, drawn);
    QMetaObject::invokeMethod(
        this, [this, cacheKey, drawn] { deliver(cacheKey, drawn); }, Qt::QueuedConnection);
  });
}

void RenderedTileSource::deliver(quint64 cacheKey, const QByteArray &png) {
  // The entry is removed before the first signal, so a slot that requests tiles again does not
  // change the list being walked.
  for (quint64 requestId : waiting_.take(cacheKey))
    emit tileReady(requestId, png);
}

// Draws on the caller's thread and returns when the tile is done, without touching waiting_.
QByteArray RenderedTileSource::tile(const TileKey &key) {
  if (!MercatorProjection::isValid(key))
    return {};
  const TileKey tileKey = MercatorProjection::wrapped(key);
  QByteArray png;
  if (!cache_.find(tileKey, &png)) {
    png = renderer_->renderPng(tileKey);
    cache_.insert(tileKey, png);
  }
  return png;
}

} // namespace mapservice
