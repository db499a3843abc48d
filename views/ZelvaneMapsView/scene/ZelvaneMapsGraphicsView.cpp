#include "views/ZelvaneMapsView/scene/ZelvaneMapsGraphicsView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGLWidget>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <iterator>

#include "dovrel/core/Graph.h"
#include "dovrel/core/Observable.h"
#include "dovrel/ogl/GlCPULODCalculator.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"
#include "dovrel/ogl/GlScene.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"
#include "dovrel/ogl/graph/EdgeShape.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "dovrel/ogl/graph/GlVertexArrayManager.h"
#include "dovrel/ogl/graph/GlyphManager.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"
#include "views/ZelvaneMapsView/scene/AddressGeocodingRun.h"
#include "views/ZelvaneMapsView/scene/GlobeCoordinates.h"
#include "views/ZelvaneMapsView/scene/GreatCircle.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"
#include "views/ZelvaneMapsView/scene/MapNodesToPolygons.h"
#include "views/ZelvaneMapsView/scene/PlanisphereEntity.h"
#include "views/ZelvaneMapsView/scene/PolygonMapLoading.h"
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"
#include "views/ZelvaneMapsView/scene/ReadPolyFile.h"
#include "views/ZelvaneMapsView/scene/UsableCamera.h"
#include "views/ZelvaneMapsView/scene/UsableLatLng.h"
#include "views/ZelvaneMapsView/scene/VisibleMapRegion.h"
#include "views/ZelvaneMapsView/scene/WorldCopies.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

namespace dov {

namespace {

const char *const kMainLayer = "Main";
const char *const kLayoutName = "viewLayout";
const char *const kSizeName = "viewSize";
const char *const kShapeName = "viewShape";
// Until the first resize event.
constexpr int kInitialSize = 512;
const Color kTransparentWhite(255, 255, 255, 0);
// How much wider than the region shown the region carried back to the web map is.
constexpr float kCarriedRegionMargin = 0.005f;

// The framework's format, with sample buffers asked for as well.
QGLFormat GlInit() {
  QGLFormat format = GlMainWidget::defaultFormat();
  format.setSampleBuffers(true);
  return format;
}

// A fresh camera of the map plane, looking down the z axis with north (+y) at the top of the
// screen and east (+x) to the right, as the web map shows them.
Camera *mapPlaneCamera(GlScene *scene) {
  return new Camera(scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5, 10);
}

template <typename Property> Property *ownProperty(Graph *graph, const char *name) {
  return graph->getProperty<Property>(name);
}

// The graph's property of that name; a private one of the view when the name is taken by a
// property of another type, which cannot be drawn with.
template <typename Property> Property *ownOrPrivateProperty(Graph *graph, const char *name) {
  Property *own = ownProperty<Property>(graph, name);
  return own ? own : new Property(graph);
}

bool isUsable(const ZelvaneMapsGraphicsView::LatLng &latLng) {
  return isUsableLatLng(latLng.first, latLng.second);
}

void eraseUnusable(std::map<node, ZelvaneMapsGraphicsView::LatLng> &table) {
  for (auto entry = table.begin(); entry != table.end();) {
    entry = isUsable(entry->second) ? std::next(entry) : table.erase(entry);
  }
}

template <typename Property> void deleteUnlessOwn(Graph *graph, Property *&property,
                                                  const char *name) {
  if (property && property != ownProperty<Property>(graph, name)) {
    delete property;
  }
  property = nullptr;
}

} // namespace

ZelvaneMapsGraphicsView::ZelvaneMapsGraphicsView(ZelvaneMapsView *zelvaneMapsView,
                                                 QGraphicsScene *graphicsScene, QWidget *parent)
    : QGraphicsView(graphicsScene, parent), _zelvaneMapsView(zelvaneMapsView), glWidget(nullptr),
      graph(nullptr), zelvaneMaps(nullptr), globeCameraBackup(nullptr, true), geoLayout(nullptr),
      geoViewSize(nullptr), geoViewShape(nullptr), geoLayoutBackup(nullptr),
      geocodingActive(false), geocodingRun(nullptr), glMainWidget(nullptr),
      glWidgetItem(nullptr), viewTypeComboBox(nullptr), polygonEntity(nullptr),
      planisphereEntity(nullptr), addressSelectionDialog(nullptr), addresseSelectionProxy(nullptr),
      progressWidget(nullptr), firstGlobeSwitch(true) {
  // Nobody else releases a scene made for this view.
  if (!graphicsScene->parent()) {
    graphicsScene->setParent(this);
  }
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                 QPainter::SmoothPixmapTransform);

  glWidget = new QGLWidget(GlInit(), this, GlMainWidget::getFirstQGLWidget());
  setViewport(glWidget);
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  setFrameStyle(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  zelvaneMaps = new ZelvaneMaps();
  zelvaneMaps->setMouseTracking(false);
  zelvaneMaps->resize(kInitialSize, kInitialSize);

  progressWidget = new ProgressWidgetGraphicsProxy();
  progressWidget->hide();
  progressWidget->setZValue(2);

  addressSelectionDialog = new AddressSelectionDialog(zelvaneMaps);

  graphicsScene->addItem(progressWidget);
  addresseSelectionProxy = graphicsScene->addWidget(addressSelectionDialog, Qt::Dialog);
  addresseSelectionProxy->hide();
  addresseSelectionProxy->setZValue(3);

  zelvaneMaps->setProgressWidget(progressWidget);
  zelvaneMaps->setAdresseSelectionDialog(addressSelectionDialog, addresseSelectionProxy);

  graphicsScene->addWidget(zelvaneMaps);

  // The page runs its init on a timer; waiting for more events does not spin meanwhile.
  while (!zelvaneMaps->pageInit()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  }

  glMainWidget = new GlMainWidget(nullptr, zelvaneMapsView);
  glMainWidget->getScene()->setCalculator(new GlCPULODCalculator());
  glMainWidget->getScene()->setBackgroundColor(kTransparentWhite);

  glWidgetItem = new GlMainWidgetGraphicsItem(glMainWidget, kInitialSize, kInitialSize);
  glWidgetItem->setPos(0, 0);
  graphicsScene->addItem(glWidgetItem);

  viewTypeComboBox = new QComboBox();
  viewTypeComboBox->addItem(ViewTypes::viewTypeName(ViewTypes::ZelvaneRoadMap));
  viewTypeComboBox->addItems(ViewTypes::viewTypeNames());
  viewTypeComboBox->insertSeparator(1);
  auto *comboBoxProxy = new QGraphicsProxyWidget();
  comboBoxProxy->setWidget(viewTypeComboBox);
  comboBoxProxy->setPos(20, 20);
  graphicsScene->addItem(comboBoxProxy);

  connect(viewTypeComboBox, SIGNAL(currentIndexChanged(QString)), zelvaneMapsView,
          SLOT(viewTypeChanged(QString)));
}

ZelvaneMapsGraphicsView::~ZelvaneMapsGraphicsView() {
  // A run in progress sits lower on this call stack: it cannot end before this returns, so it is
  // told to touch nothing of this view any more, and ends when control comes back to it.
  if (geocodingRun) {
    geocodingRun->stop();
  }
  cleanup();
  delete glMainWidget;
}

void ZelvaneMapsGraphicsView::setGraph(Graph *newGraph) {
  if (newGraph == graph) {
    return;
  }
  // The run works on the graph that goes.
  if (geocodingRun) {
    geocodingRun->stop();
  }
  cleanup();
  graph = newGraph;
  if (!graph) {
    draw();
    return;
  }

  auto *composite = new GlGraphComposite(graph);
  GlLayer *mainLayer = glMainWidget->getScene()->createLayer(kMainLayer);
  planisphereEntity = buildPlanisphereEntity(glMainWidget);
  mainLayer->addGlEntity(planisphereEntity, "globeMap");
  mainLayer->addGlEntity(composite, "Graph");

  geoLayout = ownOrPrivateProperty<LayoutProperty>(graph, kLayoutName);
  geoViewSize = ownOrPrivateProperty<SizeProperty>(graph, kSizeName);
  geoViewShape = ownOrPrivateProperty<IntegerProperty>(graph, kShapeName);
  GlGraphInputData *inputData = composite->getInputData();
  inputData->setElementLayout(geoLayout);
  inputData->setElementSize(geoViewSize);
  inputData->setElementShape(geoViewShape);

  polygonEntity = nullptr;
  draw();
}

void ZelvaneMapsGraphicsView::cleanup() {
  if (!graph) {
    return;
  }
  // The graph leaves the view as the globe found it.
  leaveGlobe();
  delete greatCircleLayout;
  greatCircleLayout = nullptr;
  glMainWidget->getScene()->clearLayersList();
  planisphereEntity = nullptr;
  polygonEntity = nullptr;
  deleteUnlessOwn(graph, geoLayout, kLayoutName);
  deleteUnlessOwn(graph, geoViewSize, kSizeName);
  deleteUnlessOwn(graph, geoViewShape, kShapeName);
}

void ZelvaneMapsGraphicsView::loadDefaultMap() {
  polygonEntity = replacePolygonMap(polygonEntity, readCsvFile(":/MAPAGR4.txt"),
                                    glMainWidget->getScene()->getLayer(kMainLayer));
}

void ZelvaneMapsGraphicsView::loadCsvFile(QString fileName) {
  QString reason;
  polygonEntity = replacePolygonMap(polygonEntity, readCsvFile(fileName, &reason),
                                    glMainWidget->getScene()->getLayer(kMainLayer));
  if (!polygonEntity) {
    showUnreadableCsvFile(fileName, reason);
  }
}

void ZelvaneMapsGraphicsView::loadPolyFile(QString fileName) {
  QString reason;
  polygonEntity = replacePolygonMap(polygonEntity, readPolyFile(fileName, &reason),
                                    glMainWidget->getScene()->getLayer(kMainLayer));
  if (!polygonEntity) {
    showUnreadablePolyFile(fileName, reason);
  }
}

void ZelvaneMapsGraphicsView::mapToPolygon() {
  mapNodesToPolygons(graph, geoLayout, polygonEntity);
  if (graph) {
    drawEdgesAlongGreatCircles();
  }
}

void ZelvaneMapsGraphicsView::draw() {
  if (scene()) {
    scene()->update(QRectF());
  }
}

void ZelvaneMapsGraphicsView::centerView() {
  if (!graph) {
    return;
  }
  if (zelvaneMaps->isVisible()) {
    zelvaneMaps->setMapBounds(graph, nodeLatLng);
  } else {
    glMainWidget->centerScene();
  }
}

void ZelvaneMapsGraphicsView::centerMapOnNode(node n) {
  const auto found = nodeLatLng.find(n);
  if (found != nodeLatLng.end()) {
    zelvaneMaps->setMapCenter(found->second.first, found->second.second);
  }
}

void ZelvaneMapsGraphicsView::setNodeLatLng(const std::map<node, LatLng> &table) {
  nodeLatLng = table;
  eraseUnusable(nodeLatLng);
}

void ZelvaneMapsGraphicsView::setEdgeBendsLatLng(
    const std::map<edge, std::vector<LatLng>> &table) {
  edgeBendsLatLng.clear();
  for (const auto &[e, bends] : table) {
    std::vector<LatLng> &usable = edgeBendsLatLng[e];
    std::copy_if(bends.begin(), bends.end(), std::back_inserter(usable), isUsable);
  }
}

bool ZelvaneMapsGraphicsView::getLatLngForNode(node n, LatLng &latLng) const {
  const auto found = nodeLatLng.find(n);
  if (found == nodeLatLng.end()) {
    return false;
  }
  latLng = found->second;
  return true;
}

void ZelvaneMapsGraphicsView::createLayoutWithAddresses(std::string addressPropertyName,
                                                        bool createLatAndLngProps) {
  // A second run would mix its requests with those of the first.
  if (geocodingActive) {
    return;
  }
  const QPointer<ZelvaneMapsGraphicsView> alive(this);
  AddressGeocodingRun run(graph, zelvaneMaps, progressWidget, addressSelectionDialog);
  geocodingActive = true;
  geocodingRun = &run;
  nodeLatLng.clear();
  Observable::holdObservers();
  run.run(addressPropertyName, createLatAndLngProps, size(), nodeLatLng);
  Observable::unholdObservers();
  if (!alive) {
    return;
  }
  geocodingRun = nullptr;
  geocodingActive = false;
}

void ZelvaneMapsGraphicsView::createLayoutWithLatLngs(std::string latitudePropertyName,
                                                      std::string longitudePropertyName) {
  nodeLatLng.clear();
  if (!graph || !graph->existProperty(latitudePropertyName) ||
      !graph->existProperty(longitudePropertyName)) {
    return;
  }
  // Properties of another type are no coordinates.
  auto *latitudes = dynamic_cast<DoubleProperty *>(graph->getProperty(latitudePropertyName));
  auto *longitudes = dynamic_cast<DoubleProperty *>(graph->getProperty(longitudePropertyName));
  if (!latitudes || !longitudes) {
    return;
  }
  // Nodes come in ascending order: each entry goes at the end of the table. A node whose values
  // are no usable coordinates has none, like a node of a graph without the properties.
  for (node n : graph->nodes()) {
    const LatLng latLng(latitudes->getNodeValue(n), longitudes->getNodeValue(n));
    if (isUsable(latLng)) {
      nodeLatLng.emplace_hint(nodeLatLng.end(), n, latLng);
    }
  }
}

void ZelvaneMapsGraphicsView::setGeoLayout(LayoutProperty *property) {
  *property = *geoLayout;
  geoLayout = property;
  getGlGraphComposite()->getInputData()->setElementLayout(property);
  drawEdgesAlongGreatCircles();
}

void ZelvaneMapsGraphicsView::setGeoSizes(SizeProperty *property) {
  *property = *geoViewSize;
  geoViewSize = property;
  getGlGraphComposite()->getInputData()->setElementSize(property);
}

void ZelvaneMapsGraphicsView::setGeoShape(IntegerProperty *property) {
  *property = *geoViewShape;
  geoViewShape = property;
  getGlGraphComposite()->getInputData()->setElementShape(property);
}

GlGraphComposite *ZelvaneMapsGraphicsView::getGlGraphComposite() const {
  return glMainWidget->getScene()->getGlGraphComposite();
}

void ZelvaneMapsGraphicsView::switchViewType() {
  const ViewTypes::ViewType viewType = _zelvaneMapsView->viewType();
  const bool enableZelvaneMap = ViewTypes::isWebMapType(viewType);
  const bool enablePolygon = viewType == ViewTypes::Polygon;
  const bool enablePlanisphere = viewType == ViewTypes::Globe;
  switch (viewType) {
  case ViewTypes::ZelvaneRoadMap:
    zelvaneMaps->switchToRoadMapView();
    break;
  case ViewTypes::ZelvaneSatellite:
    zelvaneMaps->switchToSatelliteView();
    break;
  case ViewTypes::ZelvaneTerrain:
    zelvaneMaps->switchToTerrainView();
    break;
  case ViewTypes::ZelvaneHybrid:
    zelvaneMaps->switchToHybridView();
    break;
  case ViewTypes::Polygon:
  case ViewTypes::Globe:
    break;
  }
  // Without a graph there is nothing to place: the mode shows its background once one comes.
  if (!graph) {
    zelvaneMaps->setVisible(enableZelvaneMap);
    return;
  }
  // Coming back to the web map from the polygon map or the globe.
  const bool switchToZelvaneMap = enableZelvaneMap && !zelvaneMaps->isVisible();
  const bool fromGlobe = geoLayoutBackup != nullptr;

  GlScene *glScene = glMainWidget->getScene();
  leaveGlobe();
  GlLayer *mainLayer = glScene->getLayer(kMainLayer);

  Observable::holdObservers();
  // The globe shows no region of the map plane: the map keeps the one it showed before.
  if (switchToZelvaneMap && !fromGlobe) {
    carryRegionToWebMap(mainLayer->getCamera());
  }
  zelvaneMaps->setVisible(enableZelvaneMap);
  if (polygonEntity) {
    polygonEntity->setVisible(enablePolygon);
  }
  planisphereEntity->setVisible(enablePlanisphere);
  mainLayer->setCamera(mapPlaneCamera(glScene));

  // On the globe an edge's arc bends take the short way; on the map plane its drawn line does.
  GlGraphRenderingParameters parameters = getGlGraphComposite()->getRenderingParameters();
  parameters.setEdgePeriodX(viewType == ViewTypes::Globe ? 0 : kMapPlaneWorldWidth);
  getGlGraphComposite()->setRenderingParameters(parameters);
  if (viewType == ViewTypes::Globe) {
    drawEdgesAlongGreatCircles();
    placeOnGlobe();
    setUpGlobeCamera();
  } else {
    placeOnMapPlane();
    placeEdgeBendsOnMapPlane();
    drawEdgesAlongGreatCircles();
    // Also in the polygon mode: the hidden map keeps its centre and zoom, so the camera shows the
    // region last seen on the map.
    fitCameraToMap();
  }
  Observable::unholdObservers();
}

void ZelvaneMapsGraphicsView::carryRegionToWebMap(const Camera &camera) {
  BoundingBox shown;
  shown.expand(camera.screenTo3DWorld(Coord(0, 0, 0)));
  shown.expand(camera.screenTo3DWorld(Coord(width(), height(), 0)));
  // The map fits the largest whole zoom level at which the region fits. A region that is exactly
  // what a zoom level shows (the polygon mode not navigated since it took the map's region) would
  // fall on either side of that level by rounding; a slightly wider one falls below it, so that
  // zooming in once gives back the level it came from.
  const Coord halfMargin = (shown.max() - shown.min()) * (kCarriedRegionMargin / 2);
  const BoundingBox region(shown.min() - halfMargin, shown.max() + halfMargin);
  auto toLngLat = [](Coord corner) {
    corner.setY(static_cast<float>(mercatorToLatitude(corner.getY())));
    return corner * 0.5f;
  };
  zelvaneMaps->setMapBounds(toLngLat(region.min()), toLngLat(region.max()));
  zelvaneMaps->setCurrentZoom(zelvaneMaps->getCurrentMapZoom() + 1);
}

void ZelvaneMapsGraphicsView::placeOnMapPlane() {
  SizeProperty *viewSize = graph->getProperty<SizeProperty>(kSizeName);
  // Copying the drawn sizes onto themselves would only notify every observer.
  const bool copySizes = viewSize && viewSize != geoViewSize;
  auto located = nodeLatLng.begin();
  // Both the graph's nodes and the table are in ascending order: one walk through each.
  for (node n : graph->nodes()) {
    if (copySizes) {
      geoViewSize->setNodeValue(n, viewSize->getNodeValue(n));
    }
    while (located != nodeLatLng.end() && located->first.id < n.id) {
      ++located;
    }
    const bool hasEntry = located != nodeLatLng.end() && located->first == n;
    geoLayout->setNodeValue(n, hasEntry ? mapPlanePoint(located->second.first,
                                                        located->second.second)
                                        : Coord(0, 0, 0));
  }
}

void ZelvaneMapsGraphicsView::placeEdgeBendsOnMapPlane() {
  if (edgeBendsLatLng.empty()) {
    return;
  }
  for (edge e : graph->edges()) {
    std::vector<Coord> bends;
    const auto stored = edgeBendsLatLng.find(e);
    if (stored != edgeBendsLatLng.end()) {
      for (const LatLng &bend : stored->second) {
        bends.push_back(mapPlanePoint(bend.first, bend.second));
      }
    }
    geoLayout->setEdgeValue(e, bends);
  }
}

void ZelvaneMapsGraphicsView::placeOnGlobe() {
  geoLayoutBackup = new LayoutProperty(graph);
  *geoLayoutBackup = *geoLayout;
  geoViewShape->setAllNodeValue(GlyphManager::getInst().glyphId("3D - Sphere"));
  geoViewShape->setAllEdgeValue(EdgeShape::CurveThroughBends);

  SizeProperty *viewSize = graph->getProperty<SizeProperty>(kSizeName);
  const bool copySizes = viewSize && viewSize != geoViewSize;
  const std::vector<node> &nodes = graph->nodes();
  // The angles of every node by id, for the edges' ends: latitude 0, longitude 0 without an entry.
  std::vector<GlobeAngles> angles(nodes.empty() ? 0 : nodes.back().id + 1);
  auto located = nodeLatLng.begin();
  for (node n : nodes) {
    if (copySizes) {
      geoViewSize->setNodeValue(n, viewSize->getNodeValue(n));
    }
    while (located != nodeLatLng.end() && located->first.id < n.id) {
      ++located;
    }
    if (located != nodeLatLng.end() && located->first == n) {
      angles[n.id] = globeAngles(located->second.first, located->second.second);
      geoLayout->setNodeValue(n, globePoint(angles[n.id], kGlobeRadius));
    } else {
      // Inside the globe, out of sight.
      geoLayout->setNodeValue(n, Coord(0, 0, 0));
    }
  }
  // Stored bends are points of the map plane's drawing; on the globe every edge is an arc.
  for (edge e : graph->edges()) {
    const std::pair<node, node> &ends = graph->ends(e);
    geoLayout->setEdgeValue(e, globeArcBends(angles[ends.first.id], angles[ends.second.id]));
  }
}

void ZelvaneMapsGraphicsView::setUpGlobeCamera() {
  GlScene *glScene = glMainWidget->getScene();
  Camera &camera = glScene->getGraphCamera();
  if (firstGlobeSwitch) {
    firstGlobeSwitch = false;
    // Observers are held: the graph's drawing would still have the previous mode's extent.
    getGlGraphComposite()->getInputData()->getGlVertexArrayManager()->setHaveToComputeAll(true);
    glScene->centerScene();
    const float distance = camera.getEyes().dist(camera.getCenter());
    camera.setCenter(Coord(0, 0, 0));
    camera.setEyes(Coord(distance, 0, 0));
    camera.setUp(Coord(0, 0, 1));
    globeCameraBackup = camera;
    draw();
  } else {
    camera.setEyes(globeCameraBackup.getEyes());
    camera.setCenter(globeCameraBackup.getCenter());
    camera.setUp(globeCameraBackup.getUp());
    camera.setZoomFactor(globeCameraBackup.getZoomFactor());
    camera.setSceneRadius(globeCameraBackup.getSceneRadius());
  }
}

void ZelvaneMapsGraphicsView::leaveGlobe() {
  if (!geoLayoutBackup) {
    return;
  }
  globeCameraBackup = glMainWidget->getScene()->getGraphCamera();
  // Positions and bends come back; the shapes stay those of the globe.
  *geoLayout = *geoLayoutBackup;
  delete geoLayoutBackup;
  geoLayoutBackup = nullptr;
}

void ZelvaneMapsGraphicsView::restoreCameras(const std::string &cameras) {
  if (!graph) {
    return;
  }
  GlScene *glScene = glMainWidget->getScene();
  std::vector<std::pair<GlLayer *, Camera>> before;
  for (const auto &entry : glScene->getLayersList()) {
    before.emplace_back(entry.second, entry.second->getCamera());
  }
  glScene->setWithXML(cameras, graph);
  for (auto &[layer, camera] : before) {
    if (!isUsableCamera(layer->getCamera(), width(), height())) {
      layer->getCamera() = camera;
    }
  }
}

void ZelvaneMapsGraphicsView::fitCameraToMap() {
  if (!graph) {
    return;
  }
  const BoundingBox box = VisibleMapRegion::query(zelvaneMaps, width(), height()).mapPlaneBox();
  if (!box.isValid()) {
    return;
  }
  GlSceneZoomAndPan zoomAndPan(glMainWidget->getScene(), box, kMainLayer, 1);
  zoomAndPan.zoomAndPanAnimationStep(1);
}

void ZelvaneMapsGraphicsView::setGreatCircleEdges(bool alongGreatCircles) {
  if (greatCircleEdges == alongGreatCircles) {
    return;
  }
  greatCircleEdges = alongGreatCircles;
  if (graph) {
    Observable::holdObservers();
    drawEdgesAlongGreatCircles();
    Observable::unholdObservers();
  }
}

void ZelvaneMapsGraphicsView::drawEdgesAlongGreatCircles() {
  GlGraphInputData *inputData = getGlGraphComposite()->getInputData();
  // The globe arcs its edges itself.
  const bool onMapPlane = _zelvaneMapsView->viewType() != ViewTypes::Globe;
  if (!greatCircleEdges || !onMapPlane) {
    inputData->setElementLayout(geoLayout);
    delete greatCircleLayout;
    greatCircleLayout = nullptr;
    return;
  }
  if (!greatCircleLayout) {
    greatCircleLayout = new LayoutProperty(graph);
  }
  *greatCircleLayout = *geoLayout;
  for (edge e : graph->edges()) {
    const auto source = nodeLatLng.find(graph->source(e));
    const auto target = nodeLatLng.find(graph->target(e));
    if (source == nodeLatLng.end() || target == nodeLatLng.end()) {
      continue;
    }
    // Through the stored bends, if any, one great circle from each point to the next.
    std::vector<LatLng> points{source->second};
    const auto stored = edgeBendsLatLng.find(e);
    if (stored != edgeBendsLatLng.end()) {
      points.insert(points.end(), stored->second.begin(), stored->second.end());
    }
    points.push_back(target->second);
    std::vector<Coord> bends;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (i > 0) {
        bends.push_back(mapPlanePoint(points[i].first, points[i].second));
      }
      for (const LatLng &bend : greatCircleBends(points[i], points[i + 1])) {
        bends.push_back(mapPlanePoint(bend.first, bend.second));
      }
    }
    greatCircleLayout->setEdgeValue(e, bends);
  }
  inputData->setElementLayout(greatCircleLayout);
}

void ZelvaneMapsGraphicsView::showWorldCopies() {
  GlLayer *mainLayer = glMainWidget->getScene()->getLayer(kMainLayer);
  if (!mainLayer) {
    return;
  }
  // The polygon map and the globe are drawn once.
  mainLayer->setCopyOffsets(zelvaneMaps->isVisible()
                                ? worldCopyOffsets(mainLayer->getCamera(), width(), height(),
                                                   getGlGraphComposite()->getBoundingBox())
                                : std::vector<Coord>());
}

void ZelvaneMapsGraphicsView::paintEvent(QPaintEvent *event) {
  Observable::holdObservers();
  // While a geocoding run is active the page is busy with it; the camera catches up afterwards.
  if (graph && !geocodingActive) {
    if (zelvaneMaps->isVisible()) {
      fitCameraToMap();
    }
    showWorldCopies();
    glWidgetItem->setRedrawNeeded(true);
    GlScene *glScene = glMainWidget->getScene();
    glScene->setBackgroundColor(kTransparentWhite);
    glScene->setClearBufferAtDraw(false);
  }
  Observable::unholdObservers();
  QGraphicsView::paintEvent(event);
}

void ZelvaneMapsGraphicsView::resizeEvent(QResizeEvent *event) {
  QGraphicsView::resizeEvent(event);
  const int w = event->size().width();
  const int h = event->size().height();
  setSceneRect(0, 0, w, h);
  zelvaneMaps->resize(w, h);
  // The constructor processes events while the page loads, before the OpenGL item exists.
  if (glWidgetItem) {
    glWidgetItem->resize(w, h);
  }
  if (progressWidget->isVisible()) {
    const QRectF r = progressWidget->sceneBoundingRect();
    progressWidget->setPos(w / 2 - r.width() * 0.5, h / 2 - r.height() * 0.5);
  }
  if (scene()) {
    scene()->update(QRectF());
  }
  QMouseEvent move(QEvent::MouseMove, QPointF(w / 2, h / 2), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(this, &move);
}

} // namespace dov
