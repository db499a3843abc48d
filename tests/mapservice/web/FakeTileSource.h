#ifndef TESTS_MAPSERVICE_WEB_FAKETILESOURCE_H
#define TESTS_MAPSERVICE_WEB_FAKETILESOURCE_H

#include "mapservice/tiles/TileSource.h"

#include <QVector>

// Answers every tile with one small PNG from the event loop and records what was asked.
class FakeTileSource : public mapservice::TileSource {
  Q_OBJECT
public:
  explicit FakeTileSource(QObject *parent = nullptr);

  void requestTile(quint64 requestId, const mapservice::TileKey &key) override;

  QVector<mapservice::TileKey> requested;

private:
  QByteArray m_png;
};

#endif
