#ifndef ZELVANEMAPSVIEW_ZELVANEMAPSVIEW_H
#define ZELVANEMAPSVIEW_ZELVANEMAPSVIEW_H

#include <string>

#include "dovrel/gui/View.h"
#include "views/ZelvaneMapsView/scene/ViewTypes.h"

class GeolocalisationConfigWidget;
class QAction;
class QGraphicsRectItem;
class ZelvaneMapsViewConfigWidget;

namespace dov {

class PluginContext;
class SceneConfigWidget;
class SceneLayersConfigWidget;
class ZelvaneMaps;
class ZelvaneMapsGraphicsView;
struct ViewStateRecord;

// The view "Geo View (Zelvane Maps)": the graph over a web map, a polygon map or a globe. It builds
// the graphics view that does the geographic work (ZelvaneMapsGraphicsView) and hands it to the
// host as its widget; the host deletes that widget. The view owns its four configuration panels.
// The display modes are those of ViewTypes.
class ZelvaneMapsView : public View, public ViewTypes {
  Q_OBJECT
public:
  static const std::string viewName;

  // Builds nothing before setupUi: the host creates one view with a null context only to read
  // its information.
  explicit ZelvaneMapsView(PluginContext *context);
  ~ZelvaneMapsView() override;

  std::string name() const override { return viewName; }
  std::string author() const override { return "Zelvane Maps View developers"; }
  std::string date() const override { return "06/2012"; }
  std::string info() const override { return "Zelvane Maps View"; }
  std::string release() const override { return "2.0"; }
  std::string dovrelRelease() const override { return "4.0"; }
  std::string group() const override { return "View"; }

  QGraphicsView *graphicsView() const override;
  // The geolocation panel, the options panel, the scene panel and the scene layers panel.
  QList<QWidget *> configurationWidgets() const override;
  // The options panel's settings, the display mode, the polygon colours and the cameras.
  DataSet state() const override;
  QGraphicsItem *centralItem() const override;
  // This view gives no snapshot: the pixmap is null whatever the size.
  QPixmap snapshot(const QSize &size = QSize()) const override;
  void setupUi() override;

  ViewType viewType() const { return _viewType; }
  ZelvaneMapsGraphicsView *getZelvaneMapGraphicsView() const { return zelvaneMapsGraphicsView; }
  ZelvaneMaps *getZelvaneMap() const;

public slots:
  // "Generate Layout": fills the coordinate table from the geolocation panel's choice (addresses
  // to geocode, or two distinct latitude and longitude properties) and fits the map to it.
  void computeGeoLayout();
  void draw(dov::PluginProgress *progress) override;
  void refresh(dov::PluginProgress *progress) override;
  // Attaches the host's current graph, places its nodes from "latitude" and "longitude" when it
  // has both, restores the options, the polygon map and its colours, the display mode and the
  // cameras the record holds, and redraws on changes of the graph and of the properties it is
  // drawn with.
  void setState(const dov::DataSet &dataSet) override;
  void graphChanged(dov::Graph *graph) override;
  void graphDeleted(dov::Graph *graph) override;
  void applySettings() override;
  // Draws with the graph's own layout, size and shape properties or with private ones of the view,
  // as the options panel says. The picture stays: each new property receives the current values.
  void updateSharedProperties();
  void currentInteractorChanged(dov::Interactor *interactor) override;
  // The options panel's "Map to polygon": nodes inside polygons go to their centres and the
  // polygons take their colours.
  void mapToPolygon();
  void centerView() override;
  // The mode combo box's choice: applies the mode of that name (an unknown name keeps the mode)
  // and shows the name as the box's first item.
  void viewTypeChanged(QString viewTypeName);

protected slots:
  void fillContextMenu(QMenu *menu, const QPointF &position) override;

private:
  void registerTriggers();
  // Reloads the polygon map when the options panel names another source or file, or when the map
  // in place was made for another graph (attaching a graph starts its scene afresh).
  void updatePoly();
  // Each polygon's fill and outline colours under "polygons", keyed by polygon name.
  void saveStoredPolyInformations(DataSet &dataset) const;
  // Gives the polygons of the current map the colours the record stores under their names; other
  // polygons and unknown names are left alone.
  void loadStoredPolyInformations(const ViewStateRecord &record);
  // After a graph was attached: makes the shared flags say again which properties the renderer
  // draws with (a newly attached graph is drawn with its own ones). True when a flag changed.
  bool resyncSharedFlags();

  QGraphicsRectItem *_placeholderItem;
  ZelvaneMapsGraphicsView *zelvaneMapsGraphicsView;
  ZelvaneMapsViewConfigWidget *zelvaneMapsViewConfigWidget;
  GeolocalisationConfigWidget *geolocalisationConfigWidget;
  SceneConfigWidget *sceneConfigurationWidget;
  SceneLayersConfigWidget *sceneLayersConfigurationWidget;
  QAction *centerViewAction;
  ViewType _viewType;
  bool useSharedLayoutProperty;
  bool useSharedSizeProperty;
  bool useSharedShapeProperty;
  // The graph whose scene holds the current polygon map.
  Graph *polygonMapGraph;
};

} // namespace dov

#endif
