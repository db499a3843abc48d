#ifndef MAPSERVICE_RENDEREDTILESOURCE_H
#define MAPSERVICE_RENDEREDTILESOURCE_H

#include "mapservice/tiles/TileCache.h"
#include "mapservice/tiles/TileRenderer.h"
#include "mapservice/tiles/TileSource.h"

#include <QHash>
#include <QThreadPool>
#include <QVector>

#include <memory>

namespace mapservice {

// Tiles drawn by our own renderer from the world data in data/tiles/, kept in a cache of PNG
// bytes. Tiles are drawn on a pool of worker threads; tileReady is always emitted later on the
// source's thread (by its event loop), never from inside requestTile, also for cached tiles.
// Keys outside the world (zoom outside 0..20, y outside 0 .. 2^zoom - 1) are answered with an
// empty byte array; x is taken modulo 2^zoom, as the world repeats east and west.
class RenderedTileSource : public TileSource {
  Q_OBJECT
public:
  explicit RenderedTileSource(QObject *parent = nullptr);
  explicit RenderedTileSource(const QString &dataDirectory, QObject *parent = nullptr);
  // Waits for tiles still being drawn; their answers are dropped.
  ~RenderedTileSource() override;

  void requestTile(quint64 requestId, const TileKey &key) override;

  // Synchronous variant through the same cache (for tools, tests and benchmarks).
  QByteArray tile(const TileKey &key);

  TileCache &cache() { return cache_; }
  TileRenderer &renderer() { return *renderer_; }

private:
  void deliver(quint64 cacheKey, const QByteArray &png);

  std::shared_ptr<TileRenderer> renderer_;
  TileCache cache_;
  QThreadPool pool_;
  // Requests waiting for a tile being drawn, by cache key; only used on the source's thread.
  QHash<quint64, QVector<quint64>> waiting_;
};

} // namespace mapservice

#endif
