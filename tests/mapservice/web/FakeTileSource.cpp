/*
 * Encodes one 256 x 256 tile when constructed and sends those same bytes for every request.
 */
#include "FakeTileSource.h"

#include <QBuffer>
#include <QImage>
#include <QTimer>

FakeTileSource::FakeTileSource(QObject *parent) : TileSource(parent) {
  QImage tile(256, 256, QImage::Format_RGB32);
  tile.fill(Qt::darkCyan);
  QBuffer buffer(&m_png);
  buffer.open(QIODevice::WriteOnly);
  tile.save(&buffer, "PNG");
}

void FakeTileSource::requestTile(quint64 requestId, const mapservice::TileKey &key) {
  requested.append(key);
  // The zero timer makes the reply arrive after requestTile has returned, never from inside it.
  QTimer::singleShot(0, this, [this, requestId] { emit tileReady(requestId, m_png); });
}
