#ifndef TESTS_WEBMAP_WEBMAPHARNESS_H
#define TESTS_WEBMAP_WEBMAPHARNESS_H

#include <QFile>
#include <QWebFrame>
#include <memory>

#include "mapservice/geocoder/GeocoderBackend.h"
#include "mapservice/tiles/TileSource.h"
#include "mapservice/web/MapService.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

// A web map widget on a map service whose parts never answer, serving the given API script
// (by default the recording fake API of this folder).
class WebMapHarness {
public:
  static QByteArray fakeApi() {
    QFile file(QStringLiteral(DOV_SOURCE_DIR "/tests/views/ZelvaneMapsView/webmap/FakeMapApi.js"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  explicit WebMapHarness(const QByteArray &apiScript = fakeApi()) : service(&tiles, &geocoder) {
    // Before the widget: the page asks for the script as soon as it is set.
    service.setApiScript(apiScript);
    maps.reset(new dov::ZelvaneMaps(nullptr, &service));
  }

  QVariant js(const QString &script) { return maps->getMainFrame()->evaluateJavaScript(script); }

  // The API calls the page made since the last call, oldest first.
  QStringList takeLog() {
    return js(QStringLiteral("fakeLog.splice(0, fakeLog.length)")).toStringList();
  }

  void resetFake() { js(QStringLiteral("fake = makeFake(); fakeLog = [];")); }

private:
  class SilentTiles : public mapservice::TileSource {
    void requestTile(quint64, const mapservice::TileKey &) override {}
  };
  class SilentGeocoder : public mapservice::GeocoderBackend {
    void geocode(int, const QString &) override {}
  };

  SilentTiles tiles;
  SilentGeocoder geocoder;

public:
  mapservice::MapService service;
  std::unique_ptr<dov::ZelvaneMaps> maps;
};

#endif
