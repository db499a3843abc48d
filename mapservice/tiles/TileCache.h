#ifndef MAPSERVICE_TILECACHE_H
#define MAPSERVICE_TILECACHE_H

#include "mapservice/tiles/TileSource.h"

#include <QByteArray>
#include <QMutex>

#include <list>
#include <unordered_map>

namespace mapservice {

// Encoded tiles, least recently used dropped first once their bytes pass the budget.
// Safe to use from several threads.
class TileCache {
public:
  static constexpr qint64 kDefaultBudget = 64 * 1024 * 1024;

  explicit TileCache(qint64 budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

  // Copies the tile into `png` and marks it recently used; false when absent.
  bool find(const TileKey &key, QByteArray *png);
  void insert(const TileKey &key, const QByteArray &png);

  int count() const;
  qint64 bytes() const;
  // One number per tile: style, zoom, x, y.
  static quint64 keyOf(const TileKey &key);

private:
  using Entry = std::pair<quint64, QByteArray>;
  mutable QMutex mutex_;
  qint64 budget_;
  qint64 bytes_ = 0;
  std::list<Entry> entries_; // most recently used first
  std::unordered_map<quint64, std::list<Entry>::iterator> index_;
};

} // namespace mapservice

#endif
