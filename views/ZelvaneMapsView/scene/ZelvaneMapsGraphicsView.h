#ifndef ZELVANEMAPSVIEW_ZELVANEMAPSGRAPHICSVIEW_H
#define ZELVANEMAPSVIEW_ZELVANEMAPSGRAPHICSVIEW_H

#include <QGraphicsView>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dovrel/core/Element.h"
#include "dovrel/ogl/Camera.h"

class AddressSelectionDialog;
class ProgressWidgetGraphicsProxy;
class QComboBox;
class QGLWidget;
class QGraphicsProxyWidget;
class QGraphicsScene;

namespace dov {

class AddressGeocodingRun;
class GlComposite;
class GlGraphComposite;
class GlMainWidget;
class GlMainWidgetGraphicsItem;
class GlSimpleEntity;
class Graph;
class IntegerProperty;
class LayoutProperty;
class SizeProperty;
class ZelvaneMaps;
class ZelvaneMapsView;

// The widget of the geographic view: a graphics view on an OpenGL viewport whose scene stacks, from
// bottom to top, the web map, the framework's OpenGL drawing of the graph, the display-mode combo
// box, the progress overlay and the address selection dialog. The OpenGL scene draws without
// clearing, so the map stays visible under nodes and edges.
//
// In the web-map modes every repaint asks the map which region it shows and fits the camera of the
// layer "Main" to the same region of the map plane (MapPlane.h), so that each node is drawn over its
// own latitude and longitude. Per graph it holds the layer "Main" (globe entity "globeMap", graph
// composite "Graph", polygon map "polygonMap"), the layout, size and shape properties the renderer
// draws with, and the node coordinate table.
class ZelvaneMapsGraphicsView : public QGraphicsView {
public:
  using LatLng = std::pair<double, double>;

  // Returns once the web map's page is initialised (events other than user input are processed
  // meanwhile). Without a parent, the scene becomes the graphics view's and goes with it.
  ZelvaneMapsGraphicsView(ZelvaneMapsView *zelvaneMapsView, QGraphicsScene *graphicsScene,
                          QWidget *parent = nullptr);
  ~ZelvaneMapsGraphicsView() override;

  // Attaches a graph: a fresh layer "Main" with the globe and the graph composite, drawn with the
  // graph's "viewLayout", "viewSize" and "viewShape". The current graph again changes nothing;
  // null detaches the graph (cleanup), after which the view draws the map alone and uses nothing
  // of the graph. The coordinate tables are kept.
  void setGraph(Graph *graph);
  // Releases what belongs to the current graph: the layers and the properties the view made for
  // itself (never the graph's own).
  void cleanup();
  // Asks for a repaint of the whole scene.
  void draw();
  // Web-map modes: fits the map to the located nodes of the graph (the camera follows at the next
  // repaint). Other modes: centres the OpenGL scene on its content.
  void centerView();
  // Centres the map on a located node; nothing for a node without coordinates.
  void centerMapOnNode(node n);

  // Replaces the coordinate table with the values of two node properties (latitude first, in
  // degrees, stored as read); it stays empty unless both properties exist as double properties,
  // and a node whose values are no usable coordinates (UsableLatLng.h) gets no entry. Positions
  // follow at the next display-mode switch.
  void createLayoutWithLatLngs(std::string latitudePropertyName, std::string longitudePropertyName);
  // Replaces the coordinate table with the positions the map service finds for the addresses of
  // a string node property, showing progress in the overlay (AddressGeocodingRun.h); also writes
  // them to "latitude" and "longitude" when asked. Positions follow at the next display-mode switch.
  // Events keep running meanwhile: a call made by one of them while a run is active does nothing;
  // attaching another graph (or none) or deleting this view ends the run at once, keeping what it
  // found, and this view may thus be gone when the call returns.
  void createLayoutWithAddresses(std::string addressPropertyName, bool createLatAndLngProps);
  // Switch the property the renderer draws positions, sizes or shapes with; the current values are
  // copied into the new property first, so the picture stays the same.
  void setGeoLayout(LayoutProperty *property);
  void setGeoSizes(SizeProperty *property);
  void setGeoShape(IntegerProperty *property);

  // Applies the owning view's display mode: map type, backgrounds, a fresh camera, node positions
  // and sizes from the coordinate table, stored edge bends, and the camera fitted to the region the
  // web map shows (the map first takes over the region shown, when coming back to it from the
  // polygon mode). The globe instead places nodes on its sphere, arcs every edge above it and draws
  // nodes as spheres until it is left, which gives back the positions, bends and shapes it replaced.
  void switchViewType();
  // Fits the camera of "Main" to the region the web map shows now; nothing without a graph or when
  // the map gives no usable answer.
  void fitCameraToMap();
  // Whether the web map and the polygon map draw every located edge along the great circle
  // between its ends (through its stored bends), off at first. The arcs live in a private copy of
  // the layout that only the renderer uses, so the graph's own edge bends never change.
  void setGreatCircleEdges(bool alongGreatCircles);
  bool getGreatCircleEdges() const { return greatCircleEdges; }
  // Gives the layers the cameras of a state record (the framework's camera text); a layer whose
  // recorded camera gives no picture (UsableCamera.h) keeps the camera it has.
  void restoreCameras(const std::string &cameras);

  // Replace the polygon map (PolygonMapLoading.h) with the default world map ":/MAPAGR4.txt", a
  // tab-separated polygon file or a .poly file; a file that cannot be read is reported in a
  // critical message box and leaves no polygon map.
  void loadDefaultMap();
  void loadCsvFile(QString fileName);
  void loadPolyFile(QString fileName);
  // Moves the nodes inside polygons to the polygons' centres and colours those polygons like
  // their nodes (MapNodesToPolygons.h).
  void mapToPolygon();

  const std::map<node, LatLng> &getNodeLatLng() const { return nodeLatLng; }
  // The coordinates of a node; false when it has none.
  bool getLatLngForNode(node n, LatLng &latLng) const;
  // Replace a table; pairs that are no usable coordinates are left out.
  void setNodeLatLng(const std::map<node, LatLng> &table);
  const std::map<edge, std::vector<LatLng>> &getEdgeBendsLatLng() const { return edgeBendsLatLng; }
  void setEdgeBendsLatLng(const std::map<edge, std::vector<LatLng>> &table);

  QGLWidget *getGLWidget() const { return glWidget; }
  GlMainWidget *getGlMainWidget() const { return glMainWidget; }
  ZelvaneMaps *getZelvaneMapsPage() const { return zelvaneMaps; }
  GlMainWidgetGraphicsItem *getGlMainWidgetItem() const { return glWidgetItem; }
  QComboBox *getViewTypeComboBox() const { return viewTypeComboBox; }
  GlComposite *getPolygon() const { return polygonEntity; }
  GlSimpleEntity *getPlanisphereEntity() const { return planisphereEntity; }
  LayoutProperty *getGeoLayout() const { return geoLayout; }
  SizeProperty *getGeoSizes() const { return geoViewSize; }
  IntegerProperty *getGeoShape() const { return geoViewShape; }
  GlGraphComposite *getGlGraphComposite() const;
  ProgressWidgetGraphicsProxy *getProgressWidget() const { return progressWidget; }
  AddressSelectionDialog *getAddressSelectionDialog() const { return addressSelectionDialog; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  // Fits the web map to the map-plane region the camera of "Main" shows, then zooms in one level.
  void carryRegionToWebMap(const Camera &camera);
  // Node positions and sizes, and stored edge bends, on the map plane.
  void placeOnMapPlane();
  void placeEdgeBendsOnMapPlane();
  // The globe: nodes on the sphere, drawn as spheres, sizes copied; every edge an arc above it.
  void placeOnGlobe();
  // First visit: the whole globe seen from above latitude 0, longitude 0, north up. Later visits
  // resume where the user left the globe.
  void setUpGlobeCamera();
  // The renderer draws with the layout, or on the map plane with the option on, with the layout's
  // private copy whose edges follow great circles.
  void drawEdgesAlongGreatCircles();
  // The web map repeats the world: the layer "Main" also draws every copy of the graph in sight,
  // whole world widths away (WorldCopies.h); in the other modes the graph is drawn once.
  void showWorldCopies();
  // When the globe was the mode applied last: keeps its camera for the next visit and gives back
  // the positions, bends and shapes it replaced.
  void leaveGlobe();

  ZelvaneMapsView *_zelvaneMapsView;
  QGLWidget *glWidget;
  Graph *graph;
  ZelvaneMaps *zelvaneMaps;
  std::map<node, LatLng> nodeLatLng;
  std::map<edge, std::vector<LatLng>> edgeBendsLatLng;
  Camera globeCameraBackup;
  LayoutProperty *geoLayout;
  SizeProperty *geoViewSize;
  IntegerProperty *geoViewShape;
  LayoutProperty *geoLayoutBackup;
  bool geocodingActive;
  // The run on the stack while geocodingActive: the destructor and setGraph stop it.
  AddressGeocodingRun *geocodingRun;
  GlMainWidget *glMainWidget;
  GlMainWidgetGraphicsItem *glWidgetItem;
  QComboBox *viewTypeComboBox;
  GlComposite *polygonEntity;
  GlSimpleEntity *planisphereEntity;
  AddressSelectionDialog *addressSelectionDialog;
  QGraphicsProxyWidget *addresseSelectionProxy;
  ProgressWidgetGraphicsProxy *progressWidget;
  bool firstGlobeSwitch;
  bool greatCircleEdges = false;
  // The layout with great-circle edges, while the renderer draws with it.
  LayoutProperty *greatCircleLayout = nullptr;
};

} // namespace dov

#endif
