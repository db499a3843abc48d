#ifndef TESTS_SCENE_GEOCODINGVIEWHARNESS_H
#define TESTS_SCENE_GEOCODINGVIEWHARNESS_H

#include <QPointer>
#include <QWebFrame>

#include "dovrel/core/Graph.h"
#include "views/ZelvaneMapsView/panels/GeolocalisationConfigWidget.h"
#include "views/ZelvaneMapsView/scene/ZelvaneMapsGraphicsView.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

// The page's geocoder, with a few addresses answered otherwise than by the offline gazetteer:
// "Silent" never, "Refused" with OVER_QUERY_LIMIT, "Paris" (several matches) never after its first
// answer when `silentSecondParis` is set. `asked` counts the requests per address.
inline const char *const kScriptedGeocoder = R"(
(function() {
  var gazetteer = geocoder.geocode;
  window.asked = {};
  window.silentSecondParis = false;
  geocoder.geocode = function(request, callback) {
    var address = request.address;
    asked[address] = (asked[address] || 0) + 1;
    if (address === 'Silent' || (address === 'Paris' && asked[address] > 1 && silentSecondParis))
      return;
    if (address === 'Refused') {
      setTimeout(function() { callback([], zelvane.maps.GeocoderStatus.OVER_QUERY_LIMIT); }, 0);
      return;
    }
    gazetteer.call(geocoder, request, callback);
  };
})();
)";

// The geographic view as the host opens it on a graph of addresses, geocoding from its panel's
// "Generate Layout" with the latitude and longitude properties asked for. Closing deletes the
// graphics view, then the view, as the host does when a view is closed or the window quits.
class GeocodingViewHarness {
public:
  explicit GeocodingViewHarness(dov::Graph *graph) {
    view = new dov::ZelvaneMapsView(nullptr);
    view->setupUi();
    graphicsView = view->getZelvaneMapGraphicsView();
    graphicsView->resize(800, 600);
    graphicsView->show();
    view->setGraph(graph);
    panel = qobject_cast<GeolocalisationConfigWidget *>(view->configurationWidgets().value(0));
    panel->addressLocRB->setChecked(true);
    panel->addressPropCB->setCurrentText(QStringLiteral("address"));
    panel->createLatLngPropsCB->setChecked(true);
    js(QString::fromUtf8(kScriptedGeocoder));
  }
  GeocodingViewHarness(const GeocodingViewHarness &) = delete;
  GeocodingViewHarness &operator=(const GeocodingViewHarness &) = delete;
  ~GeocodingViewHarness() { close(); }

  void close() {
    delete graphicsView.data();
    delete view.data();
  }

  QVariant js(const QString &script) const {
    return graphicsView->getZelvaneMapsPage()->getMainFrame()->evaluateJavaScript(script);
  }

  int asked(const QString &address) const {
    return js(QStringLiteral("asked['%1'] || 0").arg(address)).toInt();
  }

  QPointer<dov::ZelvaneMapsView> view;
  QPointer<dov::ZelvaneMapsGraphicsView> graphicsView;
  QPointer<GeolocalisationConfigWidget> panel;
};

#endif
