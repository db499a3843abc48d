/*
 * One responder and one geocoder are set up at construction and then shared by every page that is
 * attached. Attaching wires a page in steps: settings, frame lockdown, network manager, then
 * geocoder bridge, with the last three parented to the page and not to the service. Addresses
 * refused by the network manager or by the page's navigation check meet in one list, which also
 * gives the refusal count. The address helpers define which URLs count as the service's own.
 */
#include "mapservice/web/MapService.h"

#include "mapservice/geocoder/GazetteerGeocoder.h"
#include "mapservice/tiles/RenderedTileSource.h"
#include "mapservice/tiles/TileAttribution.h"
#include "mapservice/web/FrameLockdown.h"
#include "mapservice/web/GeocoderBridge.h"
#include "mapservice/web/LoaderScript.h"
#include "mapservice/web/MapServicePage.h"
#include "mapservice/web/ServiceNetworkAccessManager.h"
#include "mapservice/web/ServiceResponder.h"

#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace mapservice {

const char *const kServiceHost = "maps.zelvane.invalid";

QUrl scriptLoaderUrl() {
  return QUrl(QStringLiteral("http://%1/maps/api/js?sensor=false").arg(QLatin1String(kServiceHost)));
}

QUrl pageBaseUrl() {
  return QUrl(QStringLiteral("http://%1/").arg(QLatin1String(kServiceHost)));
}

bool isServiceUrl(const QUrl &url) {
  // A missing port counts as 80, so the host with no port or with :80 passes, while :8080, https
  // or a user name in the address fails.
  return url.scheme() == QLatin1String("http") && url.host() == QLatin1String(kServiceHost) &&
         url.port(80) == 80 && url.userInfo().isEmpty();
}

MapService::MapService(QObject *parent) : QObject(parent) {
  serve(new RenderedTileSource(this), new GazetteerGeocoder(this));
}

MapService::MapService(TileSource *tiles, GeocoderBackend *geocoder, QObject *parent)
    : QObject(parent) {
  serve(tiles, geocoder);
}

MapService::~MapService() = default;

void MapService::serve(TileSource *tiles, GeocoderBackend *geocoder) {
  // The script is built once here and kept by the responder; setApiScript() later swaps that copy.
  m_responder = new ServiceResponder(tiles, loaderScript(tileAttribution()), this);
  m_geocoder = geocoder;
}

void MapService::setApiScript(const QByteArray &script) {
  m_responder->setLoaderScript(script);
}

void MapService::attach(QWebView *view) {
  auto *page = new MapServicePage(view);
  // The page must be in the view before the other overload runs, because that one works on the
  // page's own settings and main frame.
  view->setPage(page);
  attach(page);
}

void MapService::attach(QWebPage *page) {
  QWebSettings *settings = page->settings();
  settings->setAttribute(QWebSettings::JavascriptEnabled, true);
  settings->setAttribute(QWebSettings::AutoLoadImages, true);
  for (QWebSettings::WebAttribute attribute :
       {QWebSettings::PluginsEnabled, QWebSettings::JavaEnabled,
        QWebSettings::JavascriptCanOpenWindows, QWebSettings::JavascriptCanCloseWindows,
        QWebSettings::JavascriptCanAccessClipboard, QWebSettings::LocalContentCanAccessFileUrls,
        QWebSettings::LocalContentCanAccessRemoteUrls, QWebSettings::LocalStorageEnabled,
        QWebSettings::OfflineStorageDatabaseEnabled,
        QWebSettings::OfflineWebApplicationCacheEnabled, QWebSettings::DnsPrefetchEnabled,
        // The media player's own sources (GStreamer's) reach streams past the network manager.
        QWebSettings::MediaEnabled}) {
    settings->setAttribute(attribute, false);
  }

  new FrameLockdown(page);

  // Belongs to the page and refers to the responder weakly, so it can go on refusing requests
  // after the service has been destroyed.
  auto *network = new ServiceNetworkAccessManager(m_responder, page);
  connect(network, &ServiceNetworkAccessManager::requestRefused, this, &MapService::recordRefusal);
  page->setNetworkAccessManager(network);

  // A plain QWebPage fails this cast and has no such signal; its navigations are then recorded
  // only if they reach the network manager and are refused there.
  if (auto *servicePage = qobject_cast<MapServicePage *>(page)) {
    connect(servicePage, &MapServicePage::navigationRefused, this, &MapService::recordRefusal);
  }

  auto *bridge = new GeocoderBridge(m_geocoder, page);
  QWebFrame *frame = page->mainFrame();
  const auto addBridge = [frame, bridge] {
    frame->addToJavaScriptWindowObject(QLatin1String(GeocoderBridge::kWindowObjectName), bridge);
  };
  // Each new document clears the window object and with it the added bridge, so it is added again
  // every time; the direct call below covers the window that exists now.
  connect(frame, &QWebFrame::javaScriptWindowObjectCleared, bridge, addBridge);
  addBridge();
}

int MapService::refusedRequestCount() const {
  return m_refusedUrls.size();
}

QStringList MapService::refusedUrls() const {
  return m_refusedUrls;
}

void MapService::recordRefusal(const QUrl &url) {
  // Without user info: an address may carry a password.
  const QString text = url.toString(QUrl::RemoveUserInfo);
  // Only the log line is cut to 200 characters; the list keeps the full text.
  qInfo().noquote() << "map service: refused" << text.left(200);
  m_refusedUrls.append(text);
  emit requestRefused(url);
}

} // namespace mapservice
