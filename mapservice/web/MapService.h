#ifndef MAPSERVICE_MAPSERVICE_H
#define MAPSERVICE_MAPSERVICE_H

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QWebPage;
class QWebView;

namespace mapservice {

class GeocoderBackend;
class ServiceResponder;
class TileSource;

// Reserved host the page loads the map API from; answered inside the process, never on the network.
extern const char *const kServiceHost;
// http://<kServiceHost>/maps/api/js?sensor=false: Leaflet and the zelvane.maps API in one script.
QUrl scriptLoaderUrl();
// http://<kServiceHost>/ : the base address to give setHtml.
QUrl pageBaseUrl();
// True for http addresses on the reserved host, the only ones the page may reach.
bool isServiceUrl(const QUrl &url);

// The offline map service of one or more embedded map pages: serves the API script, the map tiles
// (http://<kServiceHost>/tiles/<map type>/<z>/<x>/<y>.png) and geocoding, refuses and records every
// other request.
class MapService : public QObject {
  Q_OBJECT
public:
  // Real offline service: our tile renderer and the gazetteer geocoder.
  explicit MapService(QObject *parent = nullptr);
  // Injected parts (tests): either may be a scripted fake; ownership stays with the caller.
  MapService(TileSource *tiles, GeocoderBackend *geocoder, QObject *parent = nullptr);
  ~MapService() override;

  // Replaces the whole served loader script (Leaflet and API); tests record page statements
  // through a fake API. Applies to loads that start afterwards.
  void setApiScript(const QByteArray &script);

  // Gives the view a new MapServicePage (owned by the view) and attaches it. Preferred: only a
  // MapServicePage logs script dialogs instead of showing them, interrupts runaway scripts and
  // refuses navigation away from the service.
  void attach(QWebView *view);
  // Hardens the page's settings (no plug-ins, no Java, no local file access, no windows opened or
  // closed by script, no clipboard, no local or offline storage, no DNS prefetch, no media), takes
  // the engine's own sockets (WebSocket, workers) and its database away from every frame, installs
  // the network access manager (reserved host answered, every other request refused and counted)
  // and the geocoder bridge. Call once per page, before setHtml. The page may outlive the service:
  // its requests are refused from then on.
  void attach(QWebPage *page);

  int refusedRequestCount() const;
  QStringList refusedUrls() const;

signals:
  void requestRefused(const QUrl &url);

private:
  void serve(TileSource *tiles, GeocoderBackend *geocoder);
  void recordRefusal(const QUrl &url);

  ServiceResponder *m_responder = nullptr;
  QPointer<GeocoderBackend> m_geocoder;
  QStringList m_refusedUrls;
};

} // namespace mapservice

#endif
