/*
 * Keeps encoded tiles in a recency list, with a hash index from packed key to list node. One mutex
 * guards both and the byte total, which change together.
 */
#include "mapservice/tiles/TileCache.h"

namespace mapservice {

quint64 TileCache::keyOf(const TileKey &key) {
  // Style fills bits 62-63, zoom 56-61, x 28-55 and y 0-27: style 1, zoom 3, x 5, y 2 gives 1<<62
  // | 3<<56 | 5<<28 | 2.
  return quint64(key.style) << 62 | quint64(quint32(key.zoom) & 0x3f) << 56 |
         quint64(quint32(key.x) & 0xfffffff) << 28 | quint64(quint32(key.y) & 0xfffffff);
}

bool TileCache::find(const TileKey &key, QByteArray *png) {
  QMutexLocker lock(&mutex_);
  const auto it = index_.find(keyOf(key));
  if (it == index_.end())
    return false;
  // Relinks the node in place, so the iterators held in index_ stay valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  *png = it->second->second;
  return true;
}

void TileCache::insert(const TileKey &key, const QByteArray &png) {
  QMutexLocker lock(&mutex_);
  const quint64 k = keyOf(key);
  const auto it = index_.find(k);
  if (it != index_.end()) {
    bytes_ -= it->second->second.size();
    entries_.erase(it->second);
    index_.erase(it);
  }
  entries_.emplace_front(k, png);
  index_[k] = entries_.begin();
  bytes_ += png.size();
  // The newest tile is never evicted here, even when it alone exceeds the budget.
  while (bytes_ > budget_ && entries_.size() > 1) {
    bytes_ -= entries_.back().second.size();
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
}

int TileCache::count() const {
  QMutexLocker lock(&mutex_);
  return int(entries_.size());
}

qint64 TileCache::bytes() const {
  QMutexLocker lock(&mutex_);
  return bytes_;
}

} // namespace mapservice
