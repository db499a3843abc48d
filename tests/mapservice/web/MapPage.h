#ifndef TESTS_MAPSERVICE_WEB_MAPPAGE_H
#define TESTS_MAPSERVICE_WEB_MAPPAGE_H

#include "FakeTileSource.h"
#include "mapservice/web/MapService.h"
#include "support/ScriptedGeocoderBackend.h"

#include <QVariant>
#include <memory>
#include <QWebView>

// The embedded map page as the widget loads it, in a shown 800 x 600 view, on a map service with a
// fake tile source and a scripted geocoder, or on the real offline service.
class MapPage {
public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  enum class Service { Fakes, Real };

  explicit MapPage(Service kind = Service::Fakes);

  // Loads the page and runs its init; false when the page did not load or init failed.
  bool load(const QUrl &baseUrl = mapservice::pageBaseUrl());
  QVariant eval(const QString &statement);
  QString text(const QString &statement) { return eval(statement).toString(); }
  // Processes events until no tile request is pending any more.
  void settle();

  FakeTileSource tiles;
  // A pointer so that a test can take the geocoder away from a running page.
  std::unique_ptr<ScriptedGeocoderBackend> geocoder = std::make_unique<ScriptedGeocoderBackend>();
  std::unique_ptr<mapservice::MapService> service;
  QWebView view;
};

#endif
