/*
 * Ties the geographic graphics view to the host's view interface: builds the view and its panels,
 * carries panel choices into the renderer, and saves and restores the whole display. setupUi() has
 * to run first, since nearly every other method uses the widgets it creates. Attaching a graph and
 * restoring a state both go through setState(), which applies graph, properties, polygon map,
 * coordinates, display mode and cameras in that order. The three shared flags record whether the
 * renderer draws with the graph's own layout, size and shape properties or with private ones, and
 * polygonMapGraph records the graph for which the polygon map was last read.
 */
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QPen>
#include <QPointer>
#include <QTimeLine>

#include "dovrel/core/Graph.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/Interactor.h"
#include "dovrel/gui/panels/SceneConfigWidget.h"
#include "dovrel/gui/panels/SceneLayersConfigWidget.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "dovrel/ogl/graph/GlVertexArrayManager.h"
#include "views/ZelvaneMapsView/panels/GeolocalisationConfigWidget.h"
#include "views/ZelvaneMapsView/panels/ZelvaneMapsViewConfigWidget.h"
#include "views/ZelvaneMapsView/scene/ViewStateRecord.h"
#include "views/ZelvaneMapsView/scene/ZelvaneMapsGraphicsView.h"

namespace dov {

namespace {
// Lets the page and the repaints settle once the graph is attached, before the mode is applied.
constexpr int kSettlingPauseMs = 500;

// Brings one shared flag to the panel's choice. On a change the renderer switches to the graph's own
// property or to a new private one (the setter copies the current values into it); a private property
// that is replaced is released, the graph's own never is.
template <typename Property>
void applySharedChoice(bool &useShared, bool wanted, ZelvaneMapsGraphicsView *graphicsView,
                       Graph *graph, const char *sharedName,
                       Property *(ZelvaneMapsGraphicsView::*current)() const,
                       void (ZelvaneMapsGraphicsView::*install)(Property *)) {
  // Looked up before the early return because the pointer serves twice: as the property to
  // install, and below to recognise the graph's own property, which must survive.
  Property *shared = graph->getProperty<Property>(sharedName);
  // A name taken by a property of another type cannot be drawn with: the view stays private.
  if (useShared == wanted || (wanted && !shared)) {
    return;
  }
  useShared = wanted;
  // Read before installing, since the getter returns the new property afterwards. The deletion has
  // to wait until after the installation because the setter still copies values out of the old
  // property. Going from shared to private, replaced equals shared and is kept; going back,
  // replaced is the private property and is deleted.
  Property *replaced = (graphicsView->*current)();
  (graphicsView->*install)(wanted ? shared : new Property(graph));
  if (replaced && replaced != shared) {
    delete replaced;
  }
}
} // namespace

const std::string ZelvaneMapsView::viewName = "Geo View (Zelvane Maps)";

// Widgets stay null until setupUi(). The flags start as shared because a newly attached graph is
// drawn with its own "viewLayout", "viewSize" and "viewShape".
ZelvaneMapsView::ZelvaneMapsView(PluginContext *)
    : _placeholderItem(nullptr), zelvaneMapsGraphicsView(nullptr),
      zelvaneMapsViewConfigWidget(nullptr), geolocalisationConfigWidget(nullptr),
      sceneConfigurationWidget(nullptr), sceneLayersConfigurationWidget(nullptr),
      centerViewAction(nullptr), _viewType(ZelvaneRoadMap), useSharedLayoutProperty(true),
      useSharedSizeProperty(true), useSharedShapeProperty(true), polygonMapGraph(nullptr) {}

// The graphics view went to the host with graphicsView(); the host deletes it.
ZelvaneMapsView::~ZelvaneMapsView() {
  // The panels are created without a parent, so they are deleted here. If setupUi() never ran the
  // pointers are null and the deletes do nothing.
  delete geolocalisationConfigWidget;
  delete zelvaneMapsViewConfigWidget;
  delete sceneConfigurationWidget;
  delete sceneLayersConfigurationWidget;
}

void ZelvaneMapsView::setupUi() {
  auto *graphicsScene = new QGraphicsScene();
  // Comes before the panels are wired up because the layers panel needs its OpenGL widget. The
  // constructor processes events until the web map's page is initialised.
  zelvaneMapsGraphicsView = new ZelvaneMapsGraphicsView(this, graphicsScene, nullptr);

  zelvaneMapsViewConfigWidget = new ZelvaneMapsViewConfigWidget();
  connect(zelvaneMapsViewConfigWidget, SIGNAL(mapToPolygonSignal()), this, SLOT(mapToPolygon()));

  geolocalisationConfigWidget = new GeolocalisationConfigWidget();
  connect(geolocalisationConfigWidget->genLayoutButton, SIGNAL(clicked()), this,
          SLOT(computeGeoLayout()));

  sceneConfigurationWidget = new SceneConfigWidget();
  sceneLayersConfigurationWidget = new SceneLayersConfigWidget();
  sceneLayersConfigurationWidget->setGlMainWidget(zelvaneMapsGraphicsView->getGlMainWidget());

  zelvaneMapsGraphicsView->setContextMenuPolicy(Qt::ActionsContextMenu);

  centerViewAction = new QAction(tr("Center view"), this);
  connect(centerViewAction, SIGNAL(triggered()), this, SLOT(centerView()));

  // A transparent one-by-one rectangle that gives centralItem() something to return without
  // showing anything. The scene owns it once it is added.
  _placeholderItem = new QGraphicsRectItem(0, 0, 1, 1);
  _placeholderItem->setBrush(QBrush(Qt::transparent));
  _placeholderItem->setPen(QPen(Qt::transparent));
  graphicsScene->addItem(_placeholderItem);
}

QGraphicsView *ZelvaneMapsView::graphicsView() const { return zelvaneMapsGraphicsView; }

QList<QWidget *> ZelvaneMapsView::configurationWidgets() const {
  return {geolocalisationConfigWidget, zelvaneMapsViewConfigWidget, sceneConfigurationWidget,
          sceneLayersConfigurationWidget};
}

QGraphicsItem *ZelvaneMapsView::centralItem() const { return _placeholderItem; }

// Gives a null pixmap whatever size is asked for.
QPixmap ZelvaneMapsView::snapshot(const QSize &) const { return QPixmap(); }

ZelvaneMaps *ZelvaneMapsView::getZelvaneMap() const {
  return zelvaneMapsGraphicsView->getZelvaneMapsPage();
}

// Writes the same keys that setState() reads back through ViewStateRecord. The polygon colours are
// stored apart from the panel's configuration because they belong to the loaded entities.
DataSet ZelvaneMapsView::state() const {
  DataSet dataSet;
  dataSet.set(ViewStateRecord::configurationKey, zelvaneMapsViewConfigWidget->state());
  dataSet.set(ViewStateRecord::viewTypeKey, static_cast<int>(_viewType));
  saveStoredPolyInformations(dataSet);
  dataSet.set(ViewStateRecord::camerasKey,
              zelvaneMapsGraphicsView->getGlMainWidget()->getScene()->getXMLOnlyForCameras());
  return dataSet;
}

// The order matters: each step works on what the earlier ones installed. Whatever the record lacks
// keeps its present value, so an empty DataSet attaches the current graph with the panel's
// settings and the last display mode.
void ZelvaneMapsView::setState(const DataSet &dataSet) {
  Graph *current = graph();
  geolocalisationConfigWidget->setGraph(current);
  zelvaneMapsGraphicsView->setGraph(current);
  // Example: the panel wants a private layout, so the flag is false. Attaching a new graph
  // installs its "viewLayout", the resync turns the flag to true and reports a change, and the
  // update then makes a private layout for this graph. When the same graph is set again nothing
  // differs and the private layout stays.
  if (resyncSharedFlags()) {
    // The panel's choice of private properties holds for a newly attached graph too.
    updateSharedProperties();
  }
  updatePoly();
  if (current && current->existProperty("latitude") && current->existProperty("longitude")) {
    geolocalisationConfigWidget->setLatLngGeoLocMethod();
    // Fills the coordinate table ahead of the mode switch further down, which is the step that
    // turns coordinates into node positions.
    computeGeoLayout();
  }

  QTimeLine pause(kSettlingPauseMs);
  pause.start();
  // The time line advances on timer events, so the loop must process events to end at all. Waiting
  // for them avoids spinning; the time line's own ticks wake it up.
  while (pause.state() == QTimeLine::Running) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  const ViewStateRecord record = ViewStateRecord::read(dataSet);
  if (record.configuration) {
    // The panel takes the record first because the three calls after it read their choices from
    // the panel.
    zelvaneMapsViewConfigWidget->setState(*record.configuration);
    updatePoly();
    updateSharedProperties();
    zelvaneMapsGraphicsView->setGreatCircleEdges(zelvaneMapsViewConfigWidget->greatCircleEdges());
  }
  // Has to follow the last updatePoly(), since loading a polygon map replaces the entities whose
  // colours are set here.
  loadStoredPolyInformations(record);

  if (record.viewType) {
    _viewType = *record.viewType;
  }
  if (current) {
    viewTypeChanged(viewTypeName(_viewType));
    // Switching the mode sets up a fresh camera, so recorded cameras given any earlier would be
    // lost.
    if (record.cameras) {
      zelvaneMapsGraphicsView->restoreCameras(*record.cameras);
    }
  }
  sceneConfigurationWidget->setGlMainWidget(zelvaneMapsGraphicsView->getGlMainWidget());
  // Left to the end so that the triggers cover the properties finally chosen, private ones
  // included.
  registerTriggers();
}

void ZelvaneMapsView::computeGeoLayout() {
  // The panel may still name the properties of a graph that was detached.
  if (!graph()) {
    return;
  }
  if (geolocalisationConfigWidget->geolocateByAddress()) {
    // Closing the view during the run deletes this view and its graphics view under this call.
    const QPointer<ZelvaneMapsView> alive(this);
    // A guard of its own, because the host deletes the graphics view separately from this object
    // and either may be gone after the run.
    const QPointer<ZelvaneMapsGraphicsView> graphicsViewAlive(zelvaneMapsGraphicsView);
    zelvaneMapsGraphicsView->createLayoutWithAddresses(
        geolocalisationConfigWidget->getAddressGraphPropertyName(),
        geolocalisationConfigWidget->createLatAndLngProperties());
    if (!alive || !graphicsViewAlive) {
      return;
    }
  } else {
    const std::string latitudeName = geolocalisationConfigWidget->getLatitudeGraphPropertyName();
    const std::string longitudeName = geolocalisationConfigWidget->getLongitudeGraphPropertyName();
    // One property cannot hold both coordinates: the table stays as it is.
    if (latitudeName != longitudeName) {
      zelvaneMapsGraphicsView->createLayoutWithLatLngs(latitudeName, longitudeName);
    }
  }
  zelvaneMapsGraphicsView->centerView();
}

void ZelvaneMapsView::applySettings() {
  updateSharedProperties();
  updatePoly();
  zelvaneMapsGraphicsView->setGreatCircleEdges(zelvaneMapsViewConfigWidget->greatCircleEdges());
}

void ZelvaneMapsView::updatePoly() {
  // The polygon map lives in the scene of a graph: without one there is nowhere to put it, and the
  // next graph reads it afresh.
  if (!graph()) {
    polygonMapGraph = nullptr;
    return;
  }
  // Asked first and always, so that the panel records the source now taken into account.
  const bool sourceChanged = zelvaneMapsViewConfigWidget->polyOptionsChanged();
  // A reload discards the polygons together with any colours given to them, so it happens only for
  // a new source or another graph. In setState() the second call therefore reloads only if the
  // restored configuration changed the source.
  if (!sourceChanged && polygonMapGraph == graph()) {
    return;
  }
  polygonMapGraph = graph();
  switch (zelvaneMapsViewConfigWidget->polyFileType()) {
  case ZelvaneMapsViewConfigWidget::CsvFile:
    zelvaneMapsGraphicsView->loadCsvFile(zelvaneMapsViewConfigWidget->getCsvFile());
    break;
  case ZelvaneMapsViewConfigWidget::PolyFile:
    zelvaneMapsGraphicsView->loadPolyFile(zelvaneMapsViewConfigWidget->getPolyFile());
    break;
  default:
    zelvaneMapsGraphicsView->loadDefaultMap();
    break;
  }
}

// Stores fill and outline colours under each polygon's entity name and skips entities of other
// kinds. Without a polygon map an empty set is still written.
void ZelvaneMapsView::saveStoredPolyInformations(DataSet &dataset) const {
  DataSet polyConf;
  if (GlComposite *polygonMap = zelvaneMapsGraphicsView->getPolygon()) {
    for (const auto &[name, entity] : polygonMap->getGlEntities()) {
      auto *polygon = dynamic_cast<GlComplexPolygon *>(entity);
      if (!polygon) {
        continue;
      }
      DataSet entityData;
      entityData.set(ViewStateRecord::fillColorKey, polygon->getFillColor());
      entityData.set(ViewStateRecord::outlineColorKey, polygon->getOutlineColor());
      polyConf.set(name, entityData);
    }
  }
  dataset.set(ViewStateRecord::polygonsKey, polyConf);
}

// Matches by entity name: a polygon without a stored entry keeps its colours, and a stored entry
// without a polygon is ignored.
void ZelvaneMapsView::loadStoredPolyInformations(const ViewStateRecord &record) {
  GlComposite *polygonMap = zelvaneMapsGraphicsView->getPolygon();
  if (!record.polygonColors || !polygonMap) {
    return;
  }
  for (const auto &[name, entity] : polygonMap->getGlEntities()) {
    auto *polygon = dynamic_cast<GlComplexPolygon *>(entity);
    const auto stored = record.polygonColors->find(name);
    if (!polygon || stored == record.polygonColors->end()) {
      continue;
    }
    polygon->setFillColor(stored->second.fill);
    polygon->setOutlineColor(stored->second.outline);
  }
}

void ZelvaneMapsView::mapToPolygon() { zelvaneMapsGraphicsView->mapToPolygon(); }

void ZelvaneMapsView::updateSharedProperties() {
  Graph *current = graph();
  // Without a graph there is nothing to draw with: the flags wait for the next call.
  if (!current) {
    return;
  }
  ZelvaneMapsGraphicsView *view = zelvaneMapsGraphicsView;
  applySharedChoice(useSharedLayoutProperty, zelvaneMapsViewConfigWidget->useSharedLayoutProperty(),
                    view, current, "viewLayout", &ZelvaneMapsGraphicsView::getGeoLayout,
                    &ZelvaneMapsGraphicsView::setGeoLayout);
  applySharedChoice(useSharedShapeProperty, zelvaneMapsViewConfigWidget->useSharedShapeProperty(),
                    view, current, "viewShape", &ZelvaneMapsGraphicsView::getGeoShape,
                    &ZelvaneMapsGraphicsView::setGeoShape);
  applySharedChoice(useSharedSizeProperty, zelvaneMapsViewConfigWidget->useSharedSizeProperty(),
                    view, current, "viewSize", &ZelvaneMapsGraphicsView::getGeoSizes,
                    &ZelvaneMapsGraphicsView::setGeoSizes);
  // Runs even when no flag changed, so every call makes the renderer recompute its vertex arrays.
  view->getGlGraphComposite()->getInputData()->getGlVertexArrayManager()->setHaveToComputeAll(true);
}

// Derives the flags from pointer identity with the graph's own properties, not from the panel.
// Returns true when a flag had to be corrected, which tells setState() to apply the panel's
// choices again.
bool ZelvaneMapsView::resyncSharedFlags() {
  Graph *current = graph();
  if (!current) {
    return false;
  }
  const bool layout = zelvaneMapsGraphicsView->getGeoLayout() ==
                      current->getProperty<LayoutProperty>("viewLayout");
  const bool size =
      zelvaneMapsGraphicsView->getGeoSizes() == current->getProperty<SizeProperty>("viewSize");
  const bool shape =
      zelvaneMapsGraphicsView->getGeoShape() == current->getProperty<IntegerProperty>("viewShape");
  const bool changed = layout != useSharedLayoutProperty || size != useSharedSizeProperty ||
                       shape != useSharedShapeProperty;
  useSharedLayoutProperty = layout;
  useSharedSizeProperty = size;
  useSharedShapeProperty = shape;
  return changed;
}

// Serves both as the combo box's slot and as a direct call from setState(). setupUi() makes no
// connection to the combo box; the connect at the end does, on the first call as on later ones.
void ZelvaneMapsView::viewTypeChanged(QString name) {
  QComboBox *comboBox = zelvaneMapsGraphicsView->getViewTypeComboBox();
  // Replacing item 0 and selecting it changes the current index, which would call this slot again
  // from within itself.
  disconnect(comboBox, SIGNAL(currentIndexChanged(QString)), this,
             SLOT(viewTypeChanged(QString)));
  // Must precede switchViewType(), which reads the mode from this view.
  viewTypeFromName(name, _viewType);
  zelvaneMapsGraphicsView->switchViewType();
  // Item 0 serves as the title showing the active mode. After a pick at index 3, for instance, the
  // selection returns to 0, so picking index 3 again is once more a change and emits the signal.
  comboBox->removeItem(0);
  comboBox->insertItem(0, QIcon(), name, QVariant());
  comboBox->setCurrentIndex(0);
  connect(comboBox, SIGNAL(currentIndexChanged(QString)), this, SLOT(viewTypeChanged(QString)));
}

void ZelvaneMapsView::draw(PluginProgress *) { zelvaneMapsGraphicsView->draw(); }

void ZelvaneMapsView::refresh(PluginProgress *) { zelvaneMapsGraphicsView->draw(); }

// The empty state carries no recorded settings, so mode and panel choices pass on to the new
// graph.
void ZelvaneMapsView::graphChanged(Graph *) { setState(DataSet()); }

void ZelvaneMapsView::graphDeleted(Graph *) {}

void ZelvaneMapsView::currentInteractorChanged(Interactor *interactor) {
  if (interactor) {
    interactor->install(zelvaneMapsGraphicsView->getGlMainWidget());
  }
}

void ZelvaneMapsView::centerView() { zelvaneMapsGraphicsView->centerView(); }

void ZelvaneMapsView::fillContextMenu(QMenu *menu, const QPointF &) {
  menu->addAction(centerViewAction);
}

void ZelvaneMapsView::registerTriggers() {
  // Clearing comes before the graph check, so detaching a graph also drops the triggers on its
  // properties.
  clearRedrawTriggers();
  if (!graph()) {
    return;
  }
  GlGraphComposite *composite =
      zelvaneMapsGraphicsView->getGlMainWidget()->getScene()->getGlGraphComposite();
  addRedrawTrigger(composite->getGraph());
  for (PropertyInterface *property : composite->getInputData()->properties()) {
    addRedrawTrigger(property);
  }
}

DOV_PLUGIN(ZelvaneMapsView);

} // namespace dov
