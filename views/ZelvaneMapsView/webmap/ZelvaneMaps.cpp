#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QWebFrame>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "dovrel/core/Graph.h"
#include "mapservice/web/MapService.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"
#include "views/ZelvaneMapsView/scene/UsableLatLng.h"
#include "views/ZelvaneMapsView/webmap/CoordinateText.h"
#include "views/ZelvaneMapsView/webmap/EventWait.h"
#include "views/ZelvaneMapsView/webmap/HtmlMap.h"
#include "views/ZelvaneMapsView/webmap/NumberReply.h"
#include "views/ZelvaneMapsView/webmap/PairReply.h"
#include "views/ZelvaneMapsView/webmap/ScriptStringLiteral.h"

namespace dov {

namespace {

// The page is given this long to load the service's script before the map is created.
constexpr int kLoadingDelayMs = 1500;
// An offline service answers at once; an answer this late is not coming.
constexpr int kDefaultGeocodingTimeoutMs = 10000;
constexpr int kMinZoom = 0;
constexpr int kMaxZoom = 20;
// One wheel notch.
constexpr int kWheelStep = 120;

constexpr double kPi = 3.141592653589793;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kTwoPi = 6.283185307179586;

// The longitudes of a region, from its west to its east side, moved by whole turns when its
// middle is far off (wrapLongitude); a region of a turn or more is the whole world.
std::pair<double, double> regionLongitudes(double west, double east) {
  const double span = std::fabs(east - west);
  if (!(span < 360)) {
    return {-180, 180};
  }
  // Halved first: the sum of two huge longitudes would not be finite.
  const double middle = wrapLongitude(west / 2 + east / 2);
  return {middle - span / 2, middle + span / 2};
}

// A statement that failed, or gave undefined or null, has no value.
bool hasValue(const QVariant &value) { return value.isValid() && !value.isNull(); }

} // namespace

ZelvaneMaps::ZelvaneMaps(QWidget *parent, mapservice::MapService *service)
    : QWebView(parent), init(false), frame(nullptr), mouseX(0), mouseY(0),
      addressSelectionDialog(nullptr), addresseSelectionProxy(nullptr), progressWidget(nullptr),
      mapService(service ? service : new mapservice::MapService(this)),
      geocodingTimeout(kDefaultGeocodingTimeoutMs), lookupCancelled(false) {
  // The service gives the view its page (hardened, answered only by the service).
  mapService->attach(this);
  frame = page()->mainFrame();
  frame->setHtml(htmlMap(mapservice::scriptLoaderUrl()), mapservice::pageBaseUrl());
  frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
  frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
  QTimer::singleShot(kLoadingDelayMs, this, SLOT(triggerLoading()));
}

ZelvaneMaps::~ZelvaneMaps() = default;

bool ZelvaneMaps::pageInit() const { return init; }

QWebFrame *ZelvaneMaps::getMainFrame() const { return frame; }

mapservice::MapService *ZelvaneMaps::getMapService() const { return mapService; }

void ZelvaneMaps::setProgressWidget(ProgressWidgetGraphicsProxy *widget) {
  progressWidget = widget;
}

void ZelvaneMaps::setAdresseSelectionDialog(AddressSelectionDialog *dialog,
                                            QGraphicsProxyWidget *proxy) {
  addressSelectionDialog = dialog;
  addresseSelectionProxy = proxy;
}

void ZelvaneMaps::triggerLoading() {
  // The map is reported ready even when the service's script did not load: queries then give
  // neutral values instead of keeping the owner waiting.
  evaluate(QStringLiteral("init(44.8084000, -0.5968050)"));
  init = true;
}

void ZelvaneMaps::switchToSatelliteView() { evaluate(QStringLiteral("switchToSatelliteView()")); }

void ZelvaneMaps::switchToRoadMapView() { evaluate(QStringLiteral("switchToRoadMapView()")); }

void ZelvaneMaps::switchToTerrainView() { evaluate(QStringLiteral("switchToTerrainView()")); }

void ZelvaneMaps::switchToHybridView() { evaluate(QStringLiteral("switchToHybridView()")); }

void ZelvaneMaps::setMapCenter(double latitude, double longitude) {
  if (!isUsableLatLng(latitude, longitude)) {
    return;
  }
  const QString statement =
      QStringLiteral("map.setCenter(new zelvane.maps.LatLng(%1, %2));")
          .arg(coordinateText(clampToMercatorLatitude(latitude)),
               coordinateText(wrapLongitude(longitude)));
  // Twice: the first move can be cut short while the map still adjusts to a previous change.
  evaluate(statement);
  evaluate(statement);
}

int ZelvaneMaps::getCurrentMapZoom() { return integerReply(evaluate(QStringLiteral("map.getZoom();"))); }

void ZelvaneMaps::setCurrentZoom(int zoom) {
  const int level = std::clamp(zoom, kMinZoom, kMaxZoom);
  evaluate(QStringLiteral("map.setZoom(%1);").arg(level));
}

std::pair<double, double> ZelvaneMaps::getCurrentMapCenter() {
  return pairReply(QStringLiteral("map.getCenter().toString();"));
}

std::pair<double, double> ZelvaneMaps::getMapCurrentSouthWestLatLng() {
  return pairReply(QStringLiteral("map.getBounds().getSouthWest().toString();"));
}

std::pair<double, double> ZelvaneMaps::getMapCurrentNorthEastLatLng() {
  return pairReply(QStringLiteral("map.getBounds().getNorthEast().toString();"));
}

Coord ZelvaneMaps::getPixelPosOnScreenForLatLng(double latitude, double longitude) {
  const std::pair<double, double> point =
      pairReply(QStringLiteral("mapProjectionAccessor.getPixelPositionOnScreenForLatLng(%1, %2);")
                    .arg(coordinateText(latitude), coordinateText(longitude)));
  return Coord(static_cast<float>(point.first), static_cast<float>(point.second), 0);
}

std::pair<double, double> ZelvaneMaps::getLatLngForPixelPosOnScreen(int x, int y) {
  return pairReply(
      QStringLiteral("mapProjectionAccessor.getLatLngForPixelPosition(%1, %2);").arg(x).arg(y));
}

int ZelvaneMaps::getWorldWidth() {
  return worldWidthReply(
      evaluate(QStringLiteral("mapProjectionAccessor.getProjection().getWorldWidth();")));
}

void ZelvaneMaps::setMapBounds(Graph *graph,
                               const std::map<node, std::pair<double, double>> &nodesLatLngs) {
  evaluate(QStringLiteral("mapBounds = [];"));
  for (const auto &[n, latLng] : nodesLatLngs) {
    if (graph->isElement(n) && isUsableLatLng(latLng.first, latLng.second)) {
      pushMapBound(latLng.first, wrapLongitude(latLng.second));
    }
  }
  if (!nodesLatLngs.empty()) {
    evaluate(QStringLiteral("setMapBounds(mapBounds);"));
  }
}

void ZelvaneMaps::setMapBounds(Coord nw, Coord se) {
  if (!isUsableLatLng(nw.getY(), nw.getX()) || !isUsableLatLng(se.getY(), se.getX())) {
    return;
  }
  const std::pair<double, double> longitudes = regionLongitudes(nw.getX(), se.getX());
  evaluate(QStringLiteral("mapBounds = [];"));
  pushMapBound(nw.getY(), longitudes.first);
  pushMapBound(se.getY(), longitudes.second);
  evaluate(QStringLiteral("setMapBounds(mapBounds);"));
}

void ZelvaneMaps::pushMapBound(double latitude, double longitude) {
  evaluate(QStringLiteral("mapBounds.push(new zelvane.maps.LatLng(%1, %2));")
               .arg(coordinateText(clampToMercatorLatitude(latitude)), coordinateText(longitude)));
}

void ZelvaneMaps::panMap(int dx, int dy) {
  evaluate(QStringLiteral("map.panBy(%1, %2);").arg(dx).arg(dy));
}

std::string ZelvaneMaps::getLatLngForAddress(const QString &address,
                                             std::pair<double, double> &latLng,
                                             bool skipMultipleResults) {
  // The view may be closed while events run during the lookup, deleting this widget.
  const QPointer<ZelvaneMaps> alive(this);
  lookupCancelled = false;
  evaluate(QStringLiteral("codeAddress(%1);").arg(scriptStringLiteral(address)));
  switch (waitForGeocodingAnswer(alive)) {
  case AnswerWait::GivenUp:
    return kCancelledStatus;
  case AnswerWait::NoAnswer:
    return std::string();
  case AnswerWait::Answered:
    break;
  }
  const int nbResults = listedResultCount();
  int idx = 0;
  if (nbResults >= 2) {
    if (skipMultipleResults) {
      return "MULTIPLE_RESULTS";
    }
    idx = pickGeocodingResult(address, nbResults, alive);
    if (idx < 0) {
      return kCancelledStatus;
    }
  }
  const QVariant location = evaluate(QStringLiteral("getGeocodingResultLatLng(%1)").arg(idx));
  if (hasValue(location)) {
    latLng = parsePairReply(location.toString());
  }
  return evaluate(QStringLiteral("getGeocodingStatus()")).toString().toStdString();
}

void ZelvaneMaps::setGeocodingTimeout(int milliseconds) { geocodingTimeout = milliseconds; }

void ZelvaneMaps::cancelGeocodingLookup() {
  lookupCancelled = true;
  if (addressSelectionDialog && addressSelectionDialog->isVisible()) {
    addressSelectionDialog->done(AddressSelectionDialog::Cancelled);
  }
}

bool ZelvaneMaps::lookupGivenUp() const {
  // The overlay's Cancel counts only while the overlay is up (a show clears it).
  return lookupCancelled ||
         (progressWidget && progressWidget->isVisible() && progressWidget->cancelRequested());
}

ZelvaneMaps::AnswerWait ZelvaneMaps::waitForGeocodingAnswer(const QPointer<ZelvaneMaps> &alive) {
  bool answered = false;
  const auto finished = [&] {
    if (!alive || lookupGivenUp()) {
      return true;
    }
    const QVariant done = evaluate(QStringLiteral("geocodingDone()"));
    answered = done.toBool();
    // Not a boolean: the page has no geocoder (not initialised, or the service's script failed),
    // so no answer can come.
    return answered || done.type() != QVariant::Bool;
  };
  // Every event runs meanwhile, user input included, so that a Cancel is seen at once; polling
  // after each turn takes the answer as soon as it has come.
  if (!finished() &&
      EventWait::until(finished, geocodingTimeout, 0) == EventWait::End::Quitting) {
    return AnswerWait::GivenUp;
  }
  if (!alive) {
    return AnswerWait::GivenUp;
  }
  if (answered) {
    return AnswerWait::Answered;
  }
  return lookupGivenUp() ? AnswerWait::GivenUp : AnswerWait::NoAnswer;
}

int ZelvaneMaps::listedResultCount() {
  const QVariant reply = evaluate(QStringLiteral("getGeocodingNumberOfResults()"));
  bool isNumber = false;
  const double claimed = reply.toDouble(&isNumber);
  // Not a count at all (negative, not a number): no rows. Compared as doubles, so that a count
  // too large for an int is cut at the limit like any other.
  const int bound = !isNumber || !(claimed > 0) ? 0
                    : claimed < kMaximumListedResults ? static_cast<int>(claimed)
                                                      : kMaximumListedResults;
  int rows = 0;
  while (rows < bound &&
         hasValue(evaluate(QStringLiteral("getGeocodingResultAddress(%1)").arg(rows)))) {
    ++rows;
  }
  return rows;
}

int ZelvaneMaps::pickGeocodingResult(const QString &address, int nbResults,
                                     const QPointer<ZelvaneMaps> &alive) {
  if (!addressSelectionDialog) {
    return 0;
  }
  const bool overlayShown = progressWidget && progressWidget->isVisible();
  if (overlayShown) {
    progressWidget->hide();
  }
  addressSelectionDialog->clearList();
  addressSelectionDialog->setBaseAddress(address);
  for (int i = 0; i < nbResults; ++i) {
    addressSelectionDialog->addResultToList(
        evaluate(QStringLiteral("getGeocodingResultAddress(%1)").arg(i)).toString());
  }
  if (addresseSelectionProxy) {
    addresseSelectionProxy->show();
  }
  const int result = addressSelectionDialog->exec();
  if (!alive || !addressSelectionDialog) {
    return -1;
  }
  // Quitting ends the dialog's loop without hiding it.
  addressSelectionDialog->hide();
  if (addresseSelectionProxy) {
    addresseSelectionProxy->hide();
  }
  if (result == AddressSelectionDialog::Cancelled || lookupCancelled) {
    return -1;
  }
  if (overlayShown && progressWidget) {
    progressWidget->show();
  }
  if (result == QDialog::Accepted) {
    return std::max(0, addressSelectionDialog->getPickedResultIdx());
  }
  // Closed without a pick: the first match, unless quitting the application ended the dialog.
  return EventWait::processPendingEvents() && alive ? 0 : -1;
}

Coord ZelvaneMaps::mercatorProjection(const Coord &swPixel, const Coord &nePixel, double latitude,
                                      double longitude) {
  const double worldWidth = double(nePixel.getX()) - double(swPixel.getX());
  const double worldHeight = double(nePixel.getY()) - double(swPixel.getY());
  const double latRadians = kPi * latitude / 180.0;
  const double mercatorY = std::log(std::tan(latRadians * 0.5 + kQuarterPi));
  // The world is square: its vertical scale is the world width, the equator halfway between the
  // reference points.
  const double x = worldWidth * (longitude + 180.0) / 360.0 + swPixel.getX();
  const double y = mercatorY * worldWidth / kTwoPi + worldHeight * 0.5 + swPixel.getY();
  return Coord(static_cast<float>(x), static_cast<float>(y), 0);
}

void ZelvaneMaps::mousePressEvent(QMouseEvent *event) {
  mouseX = event->x();
  mouseY = event->y();
  QWebView::mousePressEvent(event);
}

void ZelvaneMaps::mouseMoveEvent(QMouseEvent *event) {
  // A drag pans; the page itself never sees the move. The view passes on the pointer's moves
  // without a button too (hover), which must not drag the map along: they only follow the pointer.
  if (event->buttons() != Qt::NoButton)
    panMap(mouseX - event->x(), mouseY - event->y());
  mouseX = event->x();
  mouseY = event->y();
}

void ZelvaneMaps::wheelEvent(QWheelEvent *event) {
  // Qt 4's single delta: the dominant direction of the wheel.
  const QPoint angle = event->angleDelta();
  const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
  // The page never scrolls: a notch is one zoom level, less than a notch changes nothing.
  setCurrentZoom(getCurrentMapZoom() + delta / kWheelStep);
  // Taken: a wheel left ignored goes on to whatever lies beneath, which may hand it back here.
  event->accept();
}

QVariant ZelvaneMaps::evaluate(const QString &statement) {
  return frame->evaluateJavaScript(statement);
}

std::pair<double, double> ZelvaneMaps::pairReply(const QString &statement) {
  return parsePairReply(evaluate(statement).toString());
}

} // namespace dov
