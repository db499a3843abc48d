#ifndef MAPSERVICE_TILESOURCE_H
#define MAPSERVICE_TILESOURCE_H

#include <QByteArray>
#include <QObject>

namespace mapservice {

enum class MapStyle { Road, Satellite, Terrain, Hybrid };

// A Web Mercator tile address: zoom 0..20, x and y in 0 .. 2^zoom - 1 (y grows southwards).
struct TileKey {
  MapStyle style = MapStyle::Road;
  int zoom = 0;
  int x = 0;
  int y = 0;
};

// Produces 256 x 256 PNG tiles. `requestTile` returns at once; `tileReady` follows, on the thread
// of the source, once the tile is available (at once for a cached one, after rendering on a
// worker thread otherwise), so the interface never waits for drawing.
// A key outside the world (zoom outside 0..20, y outside 0 .. 2^zoom - 1) is answered with an
// empty byte array instead of a PNG; x may lie outside 0 .. 2^zoom - 1 and is then taken modulo
// 2^zoom, since the world repeats east and west.
class TileSource : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  ~TileSource() override = default;

  virtual void requestTile(quint64 requestId, const TileKey &key) = 0;

signals:
  void tileReady(quint64 requestId, const QByteArray &png);
};

} // namespace mapservice

#endif
