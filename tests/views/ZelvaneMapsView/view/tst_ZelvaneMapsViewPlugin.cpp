#include <QAction>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "dovrel/core/Graph.h"
#include "dovrel/core/plugin/PluginLibraryLoader.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/InteractorComposite.h"
#include "dovrel/gui/View.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"

namespace {

const char *const kViewName = "Geo View (Zelvane Maps)";

// Remembers what it was installed on.
class RecordingInteractor : public dov::InteractorComposite {
public:
  RecordingInteractor() : InteractorComposite(QIcon(), "Recording") {}
  DOV_PLUGIN_INFORMATION("Recording", "tests", "2026", "records its target", "1.0", "Test")
  bool isCompatible(const std::string &) const override { return true; }
  void construct() override {}
  void install(QObject *target) override {
    installedOn = target;
    InteractorComposite::install(target);
  }
  QObject *installedOn = nullptr;
};

template <typename T> T *findInScene(QGraphicsScene *scene) {
  for (QGraphicsItem *item : scene->items()) {
    if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item)) {
      if (auto *widget = qobject_cast<T *>(proxy->widget())) {
        return widget;
      }
    }
  }
  return nullptr;
}

} // namespace

// The view as the host meets it: loaded from the plug-in module, created by name, set up, given a
// graph and state records.
class TestZelvaneMapsViewPlugin : public QObject {
  Q_OBJECT

private:
  dov::Graph graph;
  dov::node bordeaux, origin;
  std::unique_ptr<dov::View> view;
  QGraphicsView *widget = nullptr;

  QComboBox *comboBox() { return findInScene<QComboBox>(widget->scene()); }
  dov::GlMainWidget *glMainWidget() {
    for (QGraphicsItem *item : widget->scene()->items()) {
      if (auto *glItem = dynamic_cast<dov::GlMainWidgetGraphicsItem *>(item)) {
        return glItem->getGlMainWidget();
      }
    }
    return nullptr;
  }
  dov::LayoutProperty *layout() { return graph.getProperty<dov::LayoutProperty>("viewLayout"); }

private slots:
  void initTestCase() {
    dov::PluginLibraryLoader loader;
    QVERIFY2(loader.loadLibrary(DOV_PLUGIN_DIR "/libzelvanemapsview.so"),
             loader.errors().empty() ? "" : loader.errors().front().reason.c_str());
    const std::optional<dov::PluginInformation> information =
        dov::PluginLister::instance()->pluginInformation(kViewName);
    QVERIFY(information);
    QCOMPARE(information->category, std::string("View"));
    QCOMPARE(information->group, std::string("View"));
    QCOMPARE(information->info, std::string("Zelvane Maps View"));
    QCOMPARE(information->date, std::string("06/2012"));
    QCOMPARE(information->release, std::string("2.0"));
    QCOMPARE(information->dovrelRelease, std::string("4.0"));

    view.reset(dov::PluginLister::instance()->getPluginObject<dov::View>(kViewName, nullptr));
    QVERIFY(view);
    QCOMPARE(view->name(), std::string(kViewName));
    view->setupUi();
    widget = view->graphicsView();
    QVERIFY(widget);
    widget->resize(800, 600);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));

    auto *latitudes = graph.getProperty<dov::DoubleProperty>("latitude");
    auto *longitudes = graph.getProperty<dov::DoubleProperty>("longitude");
    bordeaux = graph.addNode();
    latitudes->setNodeValue(bordeaux, 45);
    longitudes->setNodeValue(bordeaux, 90);
    origin = graph.addNode();
  }

  void cleanupTestCase() {
    delete widget;
    view.reset();
  }

  void attachingAGraphPlacesItsNodesFromLatitudeAndLongitude() {
    view->setGraph(&graph);
    // x = 2 x longitude, y = the Mercator ordinate of twice the latitude.
    QCOMPARE(layout()->getNodeValue(bordeaux), dov::Coord(180, 100.99797342105242f, 0));
    QCOMPARE(layout()->getNodeValue(origin), dov::Coord(0, 0, 0));
    QCOMPARE(comboBox()->itemText(0), QStringLiteral("RoadMap"));
    // Changes of the graph and of what it is drawn with redraw the view.
    const std::vector<dov::Observable *> &triggers = view->redrawTriggers();
    QVERIFY(std::find(triggers.begin(), triggers.end(), &graph) != triggers.end());
    QVERIFY(std::find(triggers.begin(), triggers.end(), layout()) != triggers.end());
    // The central item is an invisible 1 x 1 placeholder of the view's scene.
    auto *placeholder = dynamic_cast<QGraphicsRectItem *>(view->centralItem());
    QVERIFY(placeholder);
    QCOMPARE(placeholder->rect(), QRectF(0, 0, 1, 1));
    QCOMPARE(placeholder->brush().color(), QColor(Qt::transparent));
    QCOMPARE(placeholder->scene(), widget->scene());
  }

  void theRecordNamesTheMode_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("applied");
    QTest::newRow("terrain") << 2 << "Terrain" << 2;
    QTest::newRow("polygon") << 4 << "Polygon" << 4;
    QTest::newRow("no such mode") << 9 << "RoadMap" << 0;
  }

  void theRecordNamesTheMode() {
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, applied);
    dov::DataSet record;
    record.set("viewType", stored);
    view->setState(record);
    QCOMPARE(comboBox()->itemText(0), shown);
    int saved = -1;
    QVERIFY(view->state().get("viewType", saved));
    QCOMPARE(saved, applied);
  }

  void polygonCameraIsRestoredFromTheRecord() {
    dov::DataSet record;
    record.set("viewType", 4);
    view->setState(record);
    dov::Camera &camera = glMainWidget()->getScene()->getLayer("Main")->getCamera();
    camera.setEyes(camera.getEyes() + dov::Coord(0, 0, 7));
    const dov::Coord eyes = camera.getEyes();
    const dov::DataSet saved = view->state();
    QVERIFY(saved.exist("cameras"));
    camera.setEyes(dov::Coord(1, 2, 3));
    view->setState(saved);
    const dov::Camera &restored = glMainWidget()->getScene()->getLayer("Main")->getCamera();
    QVERIFY((restored.getEyes() - eyes).norm() < 1e-3f);
    QCOMPARE(comboBox()->itemText(0), QStringLiteral("Polygon"));
  }

  void choosingInTheComboBoxSwitches() {
    comboBox()->setCurrentIndex(3);
    QCOMPARE(comboBox()->itemText(0), QStringLiteral("Satellite"));
    int saved = -1;
    QVERIFY(view->state().get("viewType", saved));
    QCOMPARE(saved, 1);
  }

  void interactorsWorkOnTheOpenGlWidget() {
    RecordingInteractor interactor;
    interactor.setView(view.get());
    view->setCurrentInteractor(&interactor);
    QCOMPARE(interactor.installedOn, static_cast<QObject *>(glMainWidget()));
    view->setCurrentInteractor(nullptr);
  }

  void contextMenuOffersCenterView() {
    QMenu menu;
    view->showContextMenu(&menu, QPointF(10, 10));
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().front()->text(), QStringLiteral("Center view"));
  }

  void noSnapshot() { QVERIFY(view->snapshot(QSize(200, 100)).isNull()); }
};

QTEST_MAIN(TestZelvaneMapsViewPlugin)
#include "tst_ZelvaneMapsViewPlugin.moc"
