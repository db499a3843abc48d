#ifndef ZELVANEMAPSVIEW_ZELVANEMAPS_H
#define ZELVANEMAPSVIEW_ZELVANEMAPS_H

#include <QPointer>
#include <QWebView>
#include <map>
#include <string>
#include <utility>

#include "dovrel/core/Coord.h"
#include "dovrel/core/Element.h"

class AddressSelectionDialog;
class ProgressWidgetGraphicsProxy;
class QGraphicsProxyWidget;
class QWebFrame;

namespace mapservice {
class MapService;
}

namespace dov {

class Graph;

// The web map: a web view running the embedded map page. Every map question (centre, zoom,
// bounds, projections, geocoding) becomes a script statement evaluated synchronously in the page,
// and its completion value is read back as numbers. Queries return neutral values (0, (0, 0),
// empty text) while the page cannot answer. Drags pan and wheel notches zoom the map.
class ZelvaneMaps : public QWebView {
  Q_OBJECT
public:
  // Without a service the widget runs its own offline map service; a given one (tests inject one
  // with scripted parts) stays the caller's and must outlive the widget.
  explicit ZelvaneMaps(QWidget *parent = nullptr, mapservice::MapService *service = nullptr);
  ~ZelvaneMaps() override;

  // True once the page's init has been run, 1500 ms after construction.
  bool pageInit() const;
  QWebFrame *getMainFrame() const;
  mapservice::MapService *getMapService() const;

  void setProgressWidget(ProgressWidgetGraphicsProxy *progressWidget);
  void setAdresseSelectionDialog(AddressSelectionDialog *addressSelectionDialog,
                                 QGraphicsProxyWidget *addresseSelectionProxy);

  void switchToSatelliteView();
  void switchToRoadMapView();
  void switchToTerrainView();
  void switchToHybridView();

  // Coordinates that are not usable (UsableLatLng.h) leave the map where it is; the map is only
  // ever given latitudes within the Mercator limit and far-off longitudes taken modulo 360, here
  // and in both fits.
  void setMapCenter(double latitude, double longitude);
  int getCurrentMapZoom();
  // Levels outside 0..20 are clamped.
  void setCurrentZoom(int zoom);
  std::pair<double, double> getCurrentMapCenter();
  std::pair<double, double> getMapCurrentSouthWestLatLng();
  std::pair<double, double> getMapCurrentNorthEastLatLng();
  // Pixels of the widget, origin top-left; z is 0.
  Coord getPixelPosOnScreenForLatLng(double latitude, double longitude);
  std::pair<double, double> getLatLngForPixelPosOnScreen(int x, int y);
  // Width of the whole world in pixels at the current zoom, plus one; 1 without an answer.
  int getWorldWidth();

  // Fits the map to the located nodes that belong to the graph, in node order, their longitudes
  // taken modulo 360 as the map plane draws them; an empty table leaves the map unchanged.
  void setMapBounds(Graph *graph, const std::map<node, std::pair<double, double>> &nodesLatLngs);
  // Fits the map to the rectangle of two corners whose y is a latitude and x a longitude, moved by
  // whole turns when it lies far off (a rectangle a turn wide or more: the whole world). Corners
  // that are not usable leave the map unchanged.
  void setMapBounds(Coord nw, Coord se);
  void panMap(int dx, int dy);

  // Geocodes one address and returns the page's status text ("OK", "ZERO_RESULTS", ...), or
  // "MULTIPLE_RESULTS" when skipMultipleResults is set and the service found several matches;
  // otherwise several matches are offered in the address selection dialog, which lists the rows
  // the page really has, at most kMaximumListedResults. latLng receives the chosen location when
  // there is one. An answer that does not come within the geocoding timeout gives an empty status.
  // Every event is processed while the answer is awaited. "CANCELLED" means the lookup was given
  // up before an answer or a pick: Cancel on the visible overlay or in the dialog,
  // cancelGeocodingLookup(), the application quitting, or this widget deleted meanwhile (it is
  // not touched again then).
  std::string getLatLngForAddress(const QString &address, std::pair<double, double> &latLng,
                                  bool skipMultipleResults);
  void setGeocodingTimeout(int milliseconds);
  // Gives up the lookup in progress: its wait for the answer, or its open address dialog.
  void cancelGeocodingLookup();

  static constexpr int kMaximumListedResults = 100;
  static constexpr const char *kCancelledStatus = "CANCELLED";

  // Places a latitude/longitude on a square Mercator world spanned by two reference pixels.
  static Coord mercatorProjection(const Coord &swPixel, const Coord &nePixel, double latitude,
                                  double longitude);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

private slots:
  void triggerLoading();

private:
  QVariant evaluate(const QString &statement);
  std::pair<double, double> pairReply(const QString &statement);
  void pushMapBound(double latitude, double longitude);
  enum class AnswerWait { Answered, NoAnswer, GivenUp };
  AnswerWait waitForGeocodingAnswer(const QPointer<ZelvaneMaps> &alive);
  bool lookupGivenUp() const;
  // The rows of the answer that the page really has, up to kMaximumListedResults, whatever count
  // it claims.
  int listedResultCount();
  // The row picked in the dialog; -1 when the lookup was given up there.
  int pickGeocodingResult(const QString &address, int nbResults,
                          const QPointer<ZelvaneMaps> &alive);

  bool init;
  QWebFrame *frame;
  // Last mouse position, for panning by drags (named so as not to hide QWidget::x() and y()).
  int mouseX;
  int mouseY;
  // Not owned; they may go before this widget does.
  QPointer<AddressSelectionDialog> addressSelectionDialog;
  QPointer<QGraphicsProxyWidget> addresseSelectionProxy;
  QPointer<ProgressWidgetGraphicsProxy> progressWidget;
  mapservice::MapService *mapService;
  int geocodingTimeout;
  bool lookupCancelled;
};

} // namespace dov

#endif
