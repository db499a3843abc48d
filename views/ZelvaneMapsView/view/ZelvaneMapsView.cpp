#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMenu>
#include <QPen>
#include <QTimeLine>

#include "dovrel/core/Graph.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/Interactor.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "views/ZelvaneMapsView/scene/ZelvaneMapsGraphicsView.h"

namespace dov {

namespace {
const char *const kViewTypeKey = "viewType";
const char *const kCamerasKey = "cameras";
// Lets the page and the repaints settle once the graph is attached, before the mode is applied.
constexpr int kSettlingPauseMs = 500;
} // namespace

const std::string ZelvaneMapsView::viewName = "Geo View (Zelvane Maps)";

ZelvaneMapsView::ZelvaneMapsView(PluginContext *)
    : _placeholderItem(nullptr), zelvaneMapsGraphicsView(nullptr), centerViewAction(nullptr),
      _viewType(ZelvaneRoadMap) {}

// The graphics view went to the host with graphicsView(); the host deletes it.
ZelvaneMapsView::~ZelvaneMapsView() = default;

void ZelvaneMapsView::setupUi() {
  auto *graphicsScene = new QGraphicsScene();
  zelvaneMapsGraphicsView = new ZelvaneMapsGraphicsView(this, graphicsScene, nullptr);
  zelvaneMapsGraphicsView->setContextMenuPolicy(Qt::ActionsContextMenu);

  centerViewAction = new QAction(tr("Center view"), this);
  connect(centerViewAction, SIGNAL(triggered()), this, SLOT(centerView()));

  _placeholderItem = new QGraphicsRectItem(0, 0, 1, 1);
  _placeholderItem->setBrush(QBrush(Qt::transparent));
  _placeholderItem->setPen(QPen(Qt::transparent));
  graphicsScene->addItem(_placeholderItem);
}

QGraphicsView *ZelvaneMapsView::graphicsView() const { return zelvaneMapsGraphicsView; }

QGraphicsItem *ZelvaneMapsView::centralItem() const { return _placeholderItem; }

QPixmap ZelvaneMapsView::snapshot(const QSize &) const { return QPixmap(); }

ZelvaneMaps *ZelvaneMapsView::getZelvaneMap() const {
  return zelvaneMapsGraphicsView->getZelvaneMapsPage();
}

DataSet ZelvaneMapsView::state() const {
  DataSet dataSet;
  dataSet.set(kViewTypeKey, static_cast<int>(_viewType));
  dataSet.set(kCamerasKey,
              zelvaneMapsGraphicsView->getGlMainWidget()->getScene()->getXMLOnlyForCameras());
  return dataSet;
}

void ZelvaneMapsView::setState(const DataSet &dataSet) {
  Graph *current = graph();
  zelvaneMapsGraphicsView->setGraph(current);
  if (current && current->existProperty("latitude") && current->existProperty("longitude")) {
    zelvaneMapsGraphicsView->createLayoutWithLatLngs("latitude", "longitude");
    zelvaneMapsGraphicsView->centerView();
  }

  QTimeLine pause(kSettlingPauseMs);
  pause.start();
  while (pause.state() == QTimeLine::Running) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  int storedViewType = _viewType;
  if (dataSet.get(kViewTypeKey, storedViewType)) {
    _viewType = static_cast<ViewType>(storedViewType);
  }
  if (current) {
    viewTypeChanged(viewTypeName(_viewType));
    std::string cameras;
    if (dataSet.get(kCamerasKey, cameras)) {
      zelvaneMapsGraphicsView->getGlMainWidget()->getScene()->setWithXML(cameras, current);
    }
  }
  registerTriggers();
}

void ZelvaneMapsView::viewTypeChanged(QString name) {
  QComboBox *comboBox = zelvaneMapsGraphicsView->getViewTypeComboBox();
  disconnect(comboBox, SIGNAL(currentIndexChanged(QString)), this,
             SLOT(viewTypeChanged(QString)));
  viewTypeFromName(name, _viewType);
  zelvaneMapsGraphicsView->switchViewType();
  comboBox->removeItem(0);
  comboBox->insertItem(0, QIcon(), name, QVariant());
  comboBox->setCurrentIndex(0);
  connect(comboBox, SIGNAL(currentIndexChanged(QString)), this, SLOT(viewTypeChanged(QString)));
}

void ZelvaneMapsView::draw(PluginProgress *) { zelvaneMapsGraphicsView->draw(); }

void ZelvaneMapsView::refresh(PluginProgress *) { zelvaneMapsGraphicsView->draw(); }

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
