/*
 * Loads the view's plug-in module, creates the view by its registered name and drives it through
 * its public interface, its panels and its combo box. Results are read back from the graph's
 * properties, the OpenGL scene and the saved state record. initTestCase builds one graph and one
 * view that the tests share, and Qt Test runs the slots in declaration order: the first one
 * attaches the graph, and later ones start from what earlier ones left. A test that moves the
 * node, picks a mode or swaps the polygon source therefore has to put back what later tests depend
 * on.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "dovrel/core/ColorProperty.h"
#include "dovrel/core/Graph.h"
#include "dovrel/core/plugin/PluginLibraryLoader.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/InteractorComposite.h"
#include "dovrel/gui/View.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlMainWidgetGraphicsItem.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"

// Qt Test passes table values through QVariant, so these two types need a metatype before they can
// be columns or be read with QFETCH.
Q_DECLARE_METATYPE(dov::Coord)
Q_DECLARE_METATYPE(dov::Color)

namespace {

// One square around Bordeaux's test position (longitude 90, latitude 45), longitude first.
const char kSquareAroundBordeaux[] = "P\n1\n 80 40\n 100 40\n 100 50\n 80 50\n 80 40\nEND\nEND\n";
// One small ring, latitude and longitude in radians.
const char kCsvSquare[] = "1\t0\t0\n1\t0\t0.1\n1\t0.1\t0.1\n1\t0.1\t0\n";
// The colours a polygon has right after its map is read. Finding them again after another colour
// was set shows that the map was read anew.
const dov::Color kReadFill(0, 0, 0, 50);
const dov::Color kReadOutline(0, 0, 0, 255);

// Serves both as the lookup key in the plug-in lister and as the expected view name, so it must
// match the registered name exactly.
const char *const kViewName = "Geo View (Zelvane Maps)";

// Remembers what it was installed on.
class RecordingInteractor : public dov::InteractorComposite {
public:
  RecordingInteractor() : InteractorComposite(QIcon(), "Recording") {}
  DOV_PLUGIN_INFORMATION("Recording", "tests", "2026", "records its target", "1.0", "Test")
  bool isCompatible(const std::string &) const override { return true; }
  void construct() override {}
  void install(QObject *target) override {
    // Noted before the base class acts on the target; the base call keeps the normal installation
    // in place.
    installedOn = target;
    InteractorComposite::install(target);
  }
  QObject *installedOn = nullptr;
};

// Gives the first match in the scene's item order, or null if there is none. Widgets sit in a
// graphics scene only inside proxy items, so each proxy has to be unwrapped before its type can be
// tested.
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

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    // False lets the event go on to the widget, which still paints itself while being counted.
    return false;
  }
};

} // namespace

// The view as the host meets it: loaded from the plug-in module, created by name, set up, given a
// graph and state records.
class TestZelvaneMapsViewPlugin : public QObject {
  Q_OBJECT

private:
  // Declared before the view, so that it is destroyed after it should cleanupTestCase not have
  // released the view.
  dov::Graph graph;
  dov::node bordeaux, origin;
  std::unique_ptr<dov::View> view;
  // Taken from the view in initTestCase and deleted by cleanupTestCase; the lookup helpers below
  // need it set.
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
  // What the renderer draws with.
  dov::GlGraphInputData *drawnWith() {
    // Fetched anew on each call, so a check made after setGraph or applySettings sees the
    // properties in use at that moment.
    return glMainWidget()->getScene()->getGlGraphComposite()->getInputData();
  }
  QWidget *panel(int index) { return view->configurationWidgets().at(index); }
  // Panel 0 holds the geolocation settings and panel 1 the map options. A missing child ends the
  // program with its name, so callers can use the result without a null check.
  template <typename T> T *inPanel(int index, const char *name) {
    T *child = panel(index)->findChild<T *>(name);
    if (!child) {
      qFatal("no %s in panel %d", name, index);
    }
    return child;
  }
  QCheckBox *sharedBox(const char *name) { return inPanel<QCheckBox>(1, name); }
  void moveBordeaux(double latitude, double longitude) {
    graph.getProperty<dov::DoubleProperty>("latitude")->setNodeValue(bordeaux, latitude);
    graph.getProperty<dov::DoubleProperty>("longitude")->setNodeValue(bordeaux, longitude);
  }
  // Picks a mode from the combo box's list (its first item names the current mode), which runs
  // the display-mode switch even for the current mode: the nodes are placed from the table again.
  void chooseMode(const QString &name) {
    QComboBox *box = comboBox();
    // The search skips item 0: it repeats the current mode's name, and stopping there would select
    // the heading instead of the entry that triggers the switch.
    int index = 1;
    while (index < box->count() && box->itemText(index) != name) {
      ++index;
    }
    // A failed check leaves just this helper, not the calling test, which carries on although the
    // failure is recorded.
    QVERIFY(index < box->count());
    box->setCurrentIndex(index);
    QCOMPARE(box->itemText(0), name);
  }
  void switchToRoadMap() { chooseMode(QStringLiteral("RoadMap")); }
  // Null when the layer has no such entity or it is of another type, since dynamic_cast passes
  // null through.
  dov::GlComposite *polygonMap() {
    return dynamic_cast<dov::GlComposite *>(
        glMainWidget()->getScene()->getLayer("Main")->findGlEntity("polygonMap"));
  }
  dov::GlComplexPolygon *polygonNamed(const std::string &name) {
    dov::GlComposite *map = polygonMap();
    return map ? dynamic_cast<dov::GlComplexPolygon *>(map->findGlEntity(name)) : nullptr;
  }
  QString writeFixture(const char *fileName, const char *content) {
    // A second fixture of the same name replaces the first. The file is closed when the function
    // returns, so its content is complete before the view is told to read it.
    const QString path = fixtures.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0) {
      qFatal("cannot write %s", qPrintable(path));
    }
    return path;
  }
  // Chooses a polygon source in the options panel and applies it.
  void applyPolygonSource(const char *radioButton, const char *fileField = nullptr,
                          const QString &fileName = QString()) {
    // The name goes in before applySettings, which is the step that makes the view read the
    // source. The default map needs no file and leaves the field alone.
    if (fileField) {
      inPanel<QLineEdit>(1, fileField)->setText(fileName);
    }
    inPanel<QRadioButton>(1, radioButton)->setChecked(true);
    view->applySettings();
  }
  // Removed together with the test object, so the written files exist as long as the tests run.
  QTemporaryDir fixtures;

private slots:
  void initTestCase() {
    dov::PluginLibraryLoader loader;
    // A failure in this function makes Qt Test skip the test functions. The message checks for an
    // empty error list first because front() may not be called on one.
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

    // The lister hands out a plain pointer; the unique_ptr takes ownership of it.
    view.reset(dov::PluginLister::instance()->getPluginObject<dov::View>(kViewName, nullptr));
    QVERIFY(view);
    QCOMPARE(view->name(), std::string(kViewName));
    // The interface is built first, because the graphics view and the panels are asked for
    // afterwards.
    view->setupUi();
    widget = view->graphicsView();
    QVERIFY(widget);
    widget->resize(800, 600);
    widget->show();
    // An unexposed window gets no paint events, and drawAndRefreshRepaintWithoutProgress counts
    // them.
    QVERIFY(QTest::qWaitForWindowExposed(widget));

    auto *latitudes = graph.getProperty<dov::DoubleProperty>("latitude");
    auto *longitudes = graph.getProperty<dov::DoubleProperty>("longitude");
    bordeaux = graph.addNode();
    latitudes->setNodeValue(bordeaux, 45);
    longitudes->setNodeValue(bordeaux, 90);
    // Gets no coordinates, so it is placed from the properties' defaults and serves as the node
    // that should stay at (0, 0, 0).
    origin = graph.addNode();
  }

  void cleanupTestCase() {
    // If the setup stopped before the widget was obtained, the pointer is still null and the
    // delete does nothing.
    delete widget;
    view.reset();
  }

  void attachingAGraphPlacesItsNodesFromLatitudeAndLongitude() {
    view->setGraph(&graph);
    // x = 2 x longitude, y = the Mercator ordinate of twice the latitude.
    QCOMPARE(layout()->getNodeValue(bordeaux), dov::Coord(180, 100.99797342105242f, 0));
    // For the other node, ln(tan(67.5 degrees)) is 0.8814, or 50.499 when turned into degrees, and
    // doubling gives the 100.998 above. Latitude 0 gives ln(tan(45 degrees)) = 0.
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

  void fourPanelsGeolocationFirst() {
    const QList<QWidget *> panels = view->configurationWidgets();
    QCOMPARE(panels.size(), 4);
    // The order matters beyond this test, since inPanel addresses panels by index. The meta-object
    // reports names with their namespace, so the first two classes are global ones.
    const QStringList classes{"GeolocalisationConfigWidget", "ZelvaneMapsViewConfigWidget",
                              "dov::SceneConfigWidget", "dov::SceneLayersConfigWidget"};
    for (int i = 0; i < panels.size(); ++i) {
      QVERIFY(panels[i]);
      QCOMPARE(QString(panels[i]->metaObject()->className()), classes[i]);
    }
    // The graph attached with latitude and longitude shows that method and those properties.
    QVERIFY(inPanel<QRadioButton>(0, "latLngRB")->isChecked());
    QCOMPARE(inPanel<QComboBox>(0, "latPropCB")->currentText(), QStringLiteral("latitude"));
    QCOMPARE(inPanel<QComboBox>(0, "lngPropCB")->currentText(), QStringLiteral("longitude"));
  }

  void drawAndRefreshRepaintWithoutProgress() {
    PaintCounter counter;
    widget->viewport()->installEventFilter(&counter);
    // Lets paint events still pending from earlier tests arrive before the count is reset;
    // otherwise one of them could pass for the effect of draw.
    QTest::qWait(50);
    counter.paints = 0;
    view->draw(nullptr);
    // The repaint comes through the event loop, so the check is retried until it arrives or the
    // time runs out.
    QTRY_VERIFY(counter.paints > 0);
    counter.paints = 0;
    view->refresh(nullptr);
    QTRY_VERIFY(counter.paints > 0);
    widget->viewport()->removeEventFilter(&counter);
  }

  // "Generate Layout" refills the table only from two distinct properties; the positions follow
  // at the next mode switch.
  void generateLayout_data() {
    QTest::addColumn<QString>("longitudeName");
    QTest::addColumn<dov::Coord>("placed");
    // The table takes latitude 0 and longitude 45, so x = 2 x 45 = 90 and y = 0.
    QTest::newRow("distinct") << "longitude" << dov::Coord(90, 0, 0);
    // With latitude chosen for both, the click leaves the table at 45 and 90, so the node stays at
    // x = 2 x 90 = 180.
    QTest::newRow("the same twice") << "latitude" << dov::Coord(180, 100.99797342105242f, 0);
  }

  void generateLayout() {
    QFETCH(QString, longitudeName);
    QFETCH(dov::Coord, placed);
    moveBordeaux(45, 90);
    // Makes the view fill its table from the properties again. Without this the second row would
    // start from the 0 and 45 that the first row left in the table.
    view->setState(dov::DataSet());
    moveBordeaux(0, 45);
    inPanel<QComboBox>(0, "lngPropCB")->setCurrentText(longitudeName);
    // setCurrentText ignores a name that a non-editable box does not list, so the selection is
    // confirmed before the click.
    QCOMPARE(inPanel<QComboBox>(0, "lngPropCB")->currentText(), longitudeName);
    QTest::mouseClick(inPanel<QPushButton>(0, "genLayoutButton"), Qt::LeftButton);
    switchToRoadMap();
    QCOMPARE(layout()->getNodeValue(bordeaux), placed);
    moveBordeaux(45, 90);
  }

  // The graph changed: set up again from the graph, keeping the panels' settings and the mode.
  void graphChangedSetsUpAgainGraphDeletedChangesNothing() {
    // A mode other than the default RoadMap, so that falling back to the default would show.
    chooseMode(QStringLiteral("Terrain"));
    QLineEdit *csvFile = inPanel<QLineEdit>(1, "csvFile");
    csvFile->setText(QStringLiteral("kept.csv"));
    moveBordeaux(0, 45);
    view->graphChanged(nullptr);
    QCOMPARE(layout()->getNodeValue(bordeaux), dov::Coord(90, 0, 0));
    QCOMPARE(comboBox()->itemText(0), QStringLiteral("Terrain"));
    QCOMPARE(csvFile->text(), QStringLiteral("kept.csv"));
    QVERIFY(!view->redrawTriggers().empty());

    // The properties now call for x = 180 while the layout still has 90, so a new placement by
    // graphDeleted would be noticed. The graph itself stays alive; just the notification is sent.
    moveBordeaux(45, 90);
    // A copy, so that the later comparison is with the list as it was before the call.
    const std::vector<dov::Observable *> triggers = view->redrawTriggers();
    view->graphDeleted(&graph);
    QCOMPARE(view->graph(), &graph);
    QCOMPARE(view->redrawTriggers(), triggers);
    QCOMPARE(layout()->getNodeValue(bordeaux), dov::Coord(90, 0, 0));
    QCOMPARE(comboBox()->itemText(0), QStringLiteral("Terrain"));
    // Undoes the file name, the mode and the placement for the tests that follow.
    csvFile->clear();
    view->setState(dov::DataSet());
  }

  void theRecordNamesTheMode_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("applied");
    QTest::newRow("terrain") << 2 << "Terrain" << 2;
    QTest::newRow("polygon") << 4 << "Polygon" << 4;
    // A number outside the known modes falls back to mode 0, and the next saved record holds that
    // 0 rather than the 9.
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

  // Modes whose camera stays until the user navigates get it back from the record, with the
  // options panel's settings.
  void theRecordRestoresPanelModeAndCamera_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::newRow("polygon") << 4 << "Polygon";
    QTest::newRow("globe") << 5 << "Globe";
  }

  void theRecordRestoresPanelModeAndCamera() {
    QFETCH(int, mode);
    QFETCH(QString, name);
    dov::DataSet record;
    record.set("viewType", mode);
    view->setState(record);
    QLineEdit *csvFile = inPanel<QLineEdit>(1, "csvFile");
    csvFile->setText(QStringLiteral("saved.csv"));
    dov::Camera &camera = glMainWidget()->getScene()->getLayer("Main")->getCamera();
    // Moves the eye off the position the mode itself chose, so that a camera merely reset by the
    // mode switch would fail the comparison.
    camera.setEyes(camera.getEyes() + dov::Coord(0, 0, 7));
    const dov::Coord eyes = camera.getEyes();
    const dov::DataSet saved = view->state();
    QVERIFY(saved.exist("configurationWidget"));
    QVERIFY(saved.exist("cameras"));

    // Panel text, camera and mode are all changed after saving, so each one matching again must
    // come from the record.
    csvFile->setText(QStringLiteral("changed.csv"));
    camera.setEyes(dov::Coord(1, 2, 3));
    chooseMode(QStringLiteral("Hybrid"));
    view->setState(saved);
    // Looked up again after the mode switches rather than relying on the reference taken before
    // them.
    const dov::Camera &restored = glMainWidget()->getScene()->getLayer("Main")->getCamera();
    QVERIFY((restored.getEyes() - eyes).norm() < 1e-3f);
    QCOMPARE(comboBox()->itemText(0), name);
    QCOMPARE(csvFile->text(), QStringLiteral("saved.csv"));
    csvFile->clear();
  }

  void choosingInTheComboBoxSwitches() {
    // List positions and stored numbers differ: item 3 is Satellite, which the record stores as 1.
    comboBox()->setCurrentIndex(3);
    QCOMPARE(comboBox()->itemText(0), QStringLiteral("Satellite"));
    int saved = -1;
    QVERIFY(view->state().get("viewType", saved));
    QCOMPARE(saved, 1);
  }

  void sharedAndPrivateProperties() {
    switchToRoadMap();
    dov::SizeProperty *sizes = graph.getProperty<dov::SizeProperty>("viewSize");
    dov::IntegerProperty *shapes = graph.getProperty<dov::IntegerProperty>("viewShape");
    // All boxes still set: the view keeps drawing with the graph's own properties.
    view->applySettings();
    QCOMPARE(drawnWith()->getElementLayout(), layout());
    QCOMPARE(drawnWith()->getElementSize(), sizes);
    QCOMPARE(drawnWith()->getElementShape(), shapes);

    // Only the shape goes private.
    sharedBox("shapeCheckBox")->setChecked(false);
    view->applySettings();
    QVERIFY(drawnWith()->getElementShape() != shapes);
    QCOMPARE(drawnWith()->getElementLayout(), layout());
    QCOMPARE(drawnWith()->getElementSize(), sizes);
    sharedBox("shapeCheckBox")->setChecked(true);
    view->applySettings();
    QCOMPARE(drawnWith()->getElementShape(), shapes);

    // A private layout keeps the picture and leaves the graph's own layout alone.
    const dov::Coord placed = layout()->getNodeValue(bordeaux);
    sharedBox("layoutCheckBox")->setChecked(false);
    view->applySettings();
    dov::LayoutProperty *privateLayout = drawnWith()->getElementLayout();
    QVERIFY(privateLayout != layout());
    QCOMPARE(privateLayout->getNodeValue(bordeaux), placed);
    // Regenerating with 0 and 45 moves the node to x = 90 in the private layout. The button just
    // refills the table; the mode switch after it does the placing.
    moveBordeaux(0, 45);
    QTest::mouseClick(inPanel<QPushButton>(0, "genLayoutButton"), Qt::LeftButton);
    chooseMode(QStringLiteral("Terrain"));
    QCOMPARE(drawnWith()->getElementLayout()->getNodeValue(bordeaux), dov::Coord(90, 0, 0));
    QCOMPARE(layout()->getNodeValue(bordeaux), placed);

    // Another graph attached meanwhile is not drawn with its own layout either.
    dov::Graph other;
    other.addNode();
    view->setGraph(&other);
    QVERIFY(drawnWith()->getElementLayout() != other.getProperty<dov::LayoutProperty>("viewLayout"));
    // The other graph is local, so the view has to be back on the shared one before this function
    // ends. The private layout setting survives both changes.
    view->setGraph(&graph);
    QVERIFY(drawnWith()->getElementLayout() != layout());

    // Shared again: the graph's own layout receives the view's positions.
    sharedBox("layoutCheckBox")->setChecked(true);
    view->applySettings();
    QCOMPARE(drawnWith()->getElementLayout(), layout());
    QCOMPARE(layout()->getNodeValue(bordeaux), dov::Coord(90, 0, 0));
    moveBordeaux(45, 90);
    view->setState(dov::DataSet());
  }

  // The polygon map is read at the first setState and again only when the source changes.
  void polygonMapFollowsTheSource() {
    // Attaching a graph starts its scene afresh: the unchanged source is read again for it.
    dov::Graph other;
    view->setGraph(&other);
    QVERIFY(polygonNamed("polygon"));
    view->setGraph(&graph);
    dov::GlComplexPolygon *world = polygonNamed("polygon");
    QVERIFY(world);
    // The default map has many rings while the fixture below has one, so the count tells which
    // source was read.
    QVERIFY(world->getPolygonSides().size() > 100);
    // A marker colour no reader would set: reading the map again would bring back kReadFill, so
    // its survival shows that the unchanged source was not read twice.
    world->setFillColor(dov::Color(1, 2, 3, 4));
    view->setState(dov::DataSet());
    view->applySettings();
    QCOMPARE(polygonNamed("polygon")->getFillColor(), dov::Color(1, 2, 3, 4));

    applyPolygonSource("useCsvFile", "csvFile", writeFixture("square.csv", kCsvSquare));
    dov::GlComplexPolygon *square = polygonNamed("polygon");
    QVERIFY(square);
    // The four rows share the same first column and form one ring. The cast is needed because
    // QCOMPARE wants both sides of the same type.
    QCOMPARE(square->getPolygonSides().size(), size_t(1));
    QCOMPARE(square->getFillColor(), kReadFill);
    QCOMPARE(square->getOutlineColor(), kReadOutline);

    // Back to the default map, which starts with the readers' colours again.
    applyPolygonSource("useDefaultShape");
    QVERIFY(polygonNamed("polygon")->getPolygonSides().size() > 100);
    QCOMPARE(polygonNamed("polygon")->getFillColor(), kReadFill);
  }

  // Polygon colours travel with the state record by polygon name.
  void theRecordRestoresPolygonColours_data() {
    QTest::addColumn<QString>("polygonName");
    QTest::addColumn<bool>("withOutline");
    QTest::addColumn<dov::Color>("fill");
    QTest::addColumn<dov::Color>("outline");
    QTest::newRow("both colours") << "polygon" << true << dov::Color(10, 20, 30, 40)
                                  << dov::Color(50, 60, 70, 80);
    QTest::newRow("fill only colours the outline too")
        << "polygon" << false << dov::Color(10, 20, 30, 40) << dov::Color(10, 20, 30, 40);
    // No polygon of the default map has this name, so the entry is ignored and the colours stay as
    // read. Names from .poly files keep their line break, as "P\n" does below.
    QTest::newRow("another map's name") << "Lakes\n" << true << kReadFill << kReadOutline;
  }

  void theRecordRestoresPolygonColours() {
    QFETCH(QString, polygonName);
    QFETCH(bool, withOutline);
    QFETCH(dov::Color, fill);
    QFETCH(dov::Color, outline);
    dov::GlComplexPolygon *world = polygonNamed("polygon");
    QVERIFY(world);
    world->setFillColor(dov::Color(10, 20, 30, 40));
    world->setOutlineColor(dov::Color(50, 60, 70, 80));
    dov::DataSet saved = view->state();
    // The record nests three levels: "polygons", then the polygon's name, then "color" and
    // "outlineColor".
    dov::DataSet polygons, colours;
    QVERIFY(saved.get("polygons", polygons));
    QVERIFY(polygons.get("polygon", colours));
    dov::Color stored;
    QVERIFY(colours.get("outlineColor", stored));
    QCOMPARE(stored, dov::Color(50, 60, 70, 80));

    dov::DataSet entry;
    entry.set("color", dov::Color(10, 20, 30, 40));
    if (withOutline) {
      entry.set("outlineColor", dov::Color(50, 60, 70, 80));
    }
    dov::DataSet edited;
    edited.set(polygonName.toStdString(), entry);
    // Replaces the saved polygon entry with the row's own, while the rest of the record stays as
    // the view wrote it.
    saved.set("polygons", edited);

    // Back to the colours as read, so that matching colours after setState can come just from the
    // record.
    world->setFillColor(kReadFill);
    world->setOutlineColor(kReadOutline);
    view->setState(saved);
    // The same object is still in the scene: the source did not change, so the map was recoloured
    // and not rebuilt.
    QCOMPARE(polygonNamed("polygon"), world);
    QCOMPARE(world->getFillColor(), fill);
    QCOMPARE(world->getOutlineColor(), outline);

    // Without the entry the colours stay as they are.
    world->setFillColor(dov::Color(9, 9, 9, 9));
    view->setState(dov::DataSet());
    QCOMPARE(world->getFillColor(), dov::Color(9, 9, 9, 9));
    world->setFillColor(kReadFill);
    world->setOutlineColor(kReadOutline);
  }

  // "Map to polygon" of the options panel moves the node inside the square to the square's centre
  // and gives the square the node's colours, until the next mode switch.
  void mapToPolygonFromThePanel() {
    switchToRoadMap();
    applyPolygonSource("usePolyFile", "polyFile",
                       writeFixture("bordeaux.poly", kSquareAroundBordeaux));
    dov::GlComplexPolygon *square = polygonNamed("P\n");
    QVERIFY(square);
    // Fill and border get different colours, so that swapping them would be caught.
    graph.getProperty<dov::ColorProperty>("viewColor")->setNodeValue(bordeaux,
                                                                    dov::Color(200, 10, 10, 255));
    graph.getProperty<dov::ColorProperty>("viewBorderColor")
        ->setNodeValue(bordeaux, dov::Color(10, 200, 10, 255));
    const dov::Coord placed = layout()->getNodeValue(bordeaux);

    QPushButton *button = inPanel<QPushButton>(1, "mapToPolygon");
    QVERIFY(button->isEnabled());
    button->click();
    QCOMPARE(square->getFillColor(), dov::Color(200, 10, 10, 255));
    QCOMPARE(square->getOutlineColor(), dov::Color(10, 200, 10, 255));
    // The infinities let the first vertex set both limits. With the nodes' placement rule,
    // latitudes 40 and 50 lie at about 87.42 and 115.82, so the centre is about 101.62 and not the
    // node's 101.00. Longitudes 80 and 100 give 160 and 200, whose middle is the node's own 180,
    // so x does not change.
    float south = INFINITY, north = -INFINITY;
    for (const dov::Coord &vertex : square->getPolygonSides().front()) {
      south = std::min(south, vertex.y);
      north = std::max(north, vertex.y);
    }
    const dov::Coord moved = layout()->getNodeValue(bordeaux);
    QCOMPARE(moved.x, placed.x);
    QCOMPARE(moved.y, (south + north) / 2);
    QVERIFY(std::fabs(moved.y - placed.y) > 0.1f);
    // This node lies outside the square and must not be moved.
    QCOMPARE(layout()->getNodeValue(origin), dov::Coord(0, 0, 0));

    // The move changed the layout but not the table, so placing from the table again undoes it.
    switchToRoadMap();
    QCOMPARE(layout()->getNodeValue(bordeaux), placed);
    applyPolygonSource("useDefaultShape");
  }

  void interactorsWorkOnTheOpenGlWidget() {
    RecordingInteractor interactor;
    interactor.setView(view.get());
    view->setCurrentInteractor(&interactor);
    QCOMPARE(interactor.installedOn, static_cast<QObject *>(glMainWidget()));
    // The interactor is local and has to be detached from the view before it goes out of scope.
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
