#include <QAction>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/models/DovrelItemDelegate.h"
#include "dovrel/ogl/Camera.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "views/ZelvaneMapsView/interactors/ZelvaneMapViewNavigator.h"
#include "views/ZelvaneMapsView/interactors/ZelvaneMapsInteractorGetInformation.h"
#include "views/ZelvaneMapsView/interactors/ZelvaneMapsShowElementInfo.h"
#include "views/ZelvaneMapsView/scene/GeoSceneHarness.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The polygon covers the bottom-right quarter of the view in the polygon mode; the nodes lie in
// the top-left one.
const QRect kPolygonPixels(400, 300, 400, 300);
const QPoint kEmptyPixel(60, 560);

QMouseEvent mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  return QMouseEvent(type, pos, pos, type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                     Qt::NoModifier);
}

// Counts the presses an object receives.
class PressCounter : public QObject {
public:
  int presses = 0;
  bool eventFilter(QObject *, QEvent *event) override {
    presses += event->type() == QEvent::MouseButtonPress;
    return false;
  }
};

} // namespace

// The get-information tool on the geographic view: a left click on a node, an edge or a polygon
// of the polygon map opens a panel of its properties next to the pointer, and the view still
// navigates around it. Events go through the OpenGL widget's whole filter chain, as the host's
// installation leaves it.
class TestZelvaneMapsInteractorGetInformation : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> harness;
  std::unique_ptr<ZelvaneMapsInteractorGetInformation> interactor;
  dov::ZelvaneMapsShowElementInfo *info = nullptr;
  dov::node paris, lyon;
  dov::edge parisLyon;
  dov::GlComplexPolygon *polygon = nullptr;

  dov::GlMainWidget *glWidget() { return harness->graphicsView->getGlMainWidget(); }
  dov::Camera &camera() { return glWidget()->getScene()->getLayer("Main")->getCamera(); }
  QGraphicsProxyWidget *panel() { return info->panelItem(); }
  QString title() { return panel()->widget()->findChild<QLabel *>()->text(); }
  int rows() { return info->tableView()->model()->rowCount(); }

  void showFrance() {
    harness->map()->setCurrentZoom(5);
    harness->map()->setMapCenter(42, 12);
  }
  // A fresh camera for the mode, fitted to the region the map shows.
  void choose(const QString &mode) {
    harness->view.viewTypeChanged(mode);
    QCOMPARE(dov::ZelvaneMapsView::viewTypeName(harness->view.viewType()), mode);
  }
  QPoint pixelOf(const dov::Coord &world) {
    const dov::Coord screen = camera().worldTo2DViewport(world);
    return QPoint(qRound(screen.getX()), qRound(screen.getY()));
  }
  QPoint pixelOf(dov::node n) { return pixelOf(harness->graphicsView->getGeoLayout()->getNodeValue(n)); }
  // The row of the property "name" in the table.
  int nameRow() {
    QAbstractItemModel *model = info->tableView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->headerData(row, Qt::Vertical, Qt::DisplayRole).toString() == "name")
        return row;
    return -1;
  }
  QPoint edgeMiddle() { return (pixelOf(paris) + pixelOf(lyon)) / 2; }

  // Delivered to the OpenGL widget as the view's item forwards it: every filter sees it.
  bool send(QEvent &&event) { return QCoreApplication::sendEvent(glWidget(), &event); }
  // A left press at `at`, a move 40 pixels further and the release.
  void dragFrom(QPoint at) {
    send(mouse(QEvent::MouseButtonPress, at));
    send(mouse(QEvent::MouseMove, at + QPoint(40, 30)));
    send(mouse(QEvent::MouseButtonRelease, at + QPoint(40, 30)));
  }
  // True when `filter` takes the left press at `at` (the navigator is not asked then).
  bool pressTaken(QPoint at) {
    QMouseEvent press = mouse(QEvent::MouseButtonPress, at);
    const bool taken = info->eventFilter(glWidget(), &press);
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, at);
    QCoreApplication::sendEvent(glWidget(), &release);
    return taken;
  }

private slots:
  void initTestCase() {
    harness = std::make_unique<GeoSceneHarness>(kWidth, kHeight);
    QVERIFY(harness->exposed());
    dov::Graph &graph = harness->graph;
    paris = graph.addNode();
    lyon = graph.addNode();
    parisLyon = graph.addEdge(paris, lyon);
    auto *names = graph.getProperty<dov::StringProperty>("name");
    names->setNodeValue(paris, "Paris");
    names->setNodeValue(lyon, "Lyon");
    names->setEdgeValue(parisLyon, "A6");
    graph.getProperty<dov::SizeProperty>("viewSize")->setAllNodeValue(dov::Size(3, 3, 3));
    harness->view.setGraph(&graph);
    // The view's own polygon map becomes one small ring near the south pole, far from the region
    // shown, so that only the test's polygon lies under the pointer.
    QTemporaryDir folder;
    QFile farRing(folder.filePath("far.csv"));
    QVERIFY(farRing.open(QIODevice::WriteOnly));
    farRing.write("1\t-1.4\t-3\n1\t-1.4\t-2.9\n1\t-1.3\t-2.9\n1\t-1.3\t-3\n");
    farRing.close();
    harness->graphicsView->loadCsvFile(farRing.fileName());
    QVERIFY(harness->graphicsView->getPolygon());
    harness->graphicsView->setNodeLatLng({{paris, {48.8566, 2.3522}}, {lyon, {45.764, 4.8357}}});
    showFrance();

    interactor = std::make_unique<ZelvaneMapsInteractorGetInformation>(nullptr);
    interactor->construct();
    interactor->setView(&harness->view);
    info = qobject_cast<dov::ZelvaneMapsShowElementInfo *>(interactor->components().back());
    QVERIFY(info);
    harness->view.setCurrentInteractor(interactor.get());

    choose("Polygon");
    std::vector<dov::Coord> ring;
    for (const QPoint &corner : {kPolygonPixels.topLeft(), kPolygonPixels.topRight() + QPoint(1, 0),
                                 kPolygonPixels.bottomRight() + QPoint(1, 1),
                                 kPolygonPixels.bottomLeft() + QPoint(0, 1)})
      ring.push_back(camera().screenTo3DWorld(dov::Coord(corner.x(), corner.y(), 0)));
    polygon = new dov::GlComplexPolygon({ring}, dov::Color(120, 180, 90), dov::Color(40, 40, 40));
    auto *map = new dov::GlComposite;
    map->addGlEntity(polygon, "Iceland");
    glWidget()->getScene()->getLayer("Main")->addGlEntity(map, "testPolygons");

    // The set-up the rest relies on: nodes in the top-left quarter, apart from the polygon.
    for (dov::node n : {paris, lyon})
      QVERIFY2(QRect(0, 0, 400, 300).contains(pixelOf(n)),
               qPrintable(QStringLiteral("node at %1, %2").arg(pixelOf(n).x()).arg(pixelOf(n).y())));
  }

  void cleanupTestCase() {
    harness->view.setCurrentInteractor(nullptr);
    interactor.reset();
    harness.reset();
  }

  // Every pointer move pans the web map in its modes: each test starts from the same region.
  void init() {
    showFrance();
    choose("Polygon");
    info->clear();
  }

  void pluginInformation() {
    const std::optional<dov::PluginInformation> information =
        dov::PluginLister::instance()->pluginInformation("ZelvaneMapsInteractorGetInformation");
    QVERIFY(information);
    QCOMPARE(information->category, std::string("Interactor"));
    QCOMPARE(information->author, std::string("Dovrel Team"));
    QCOMPARE(information->date, std::string("06/2012"));
    QCOMPARE(information->info, std::string("Zelvane Map Get Information Interactor"));
    QCOMPARE(information->release, std::string("1.0"));
    QCOMPARE(information->dovrelRelease, std::string("4.0"));
    QCOMPARE(information->group, std::string("Information"));

    std::unique_ptr<dov::Interactor> tool(
        dov::PluginLister::instance()->getPluginObject<dov::Interactor>(
            "ZelvaneMapsInteractorGetInformation", nullptr));
    QVERIFY(tool);
    QCOMPARE(tool->priority(), 4u);
    QVERIFY(tool->isCompatible("Geo View (Zelvane Maps)"));
    QVERIFY(!tool->isCompatible("Node Link Diagram view"));
    QCOMPARE(tool->action()->text(), QStringLiteral("Get information on nodes/edges"));
    QVERIFY(!tool->action()->icon().isNull());
    std::unique_ptr<QWidget> help(tool->configurationWidget());
    auto *label = qobject_cast<QLabel *>(help.get());
    QVERIFY(label && !label->parent());
    QCOMPARE(label->text(), QStringLiteral("<h3>Get information interactor</h3><b>Mouse left</b> "
                                           "click on an element to display its properties"));
  }

  // The element information is appended after the navigator, so it is installed last and sees
  // each event first.
  void componentsInOrder() {
    const QList<dov::InteractorComponent *> &components = interactor->components();
    QCOMPARE(components.size(), 2);
    QVERIFY(qobject_cast<ZelvaneMapViewNavigator *>(components.front()));
    QVERIFY(!panel()->isVisible());
    QCOMPARE(panel()->scene(), harness->graphicsView->scene());
  }

  void clickOnAnElementShowsIt_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("onNode");
    QTest::newRow("node, polygon mode") << "Polygon" << true;
    QTest::newRow("edge, polygon mode") << "Polygon" << false;
    QTest::newRow("node, road map") << "RoadMap" << true;
    QTest::newRow("edge, satellite") << "Satellite" << false;
  }

  // The press is taken: no rotation starts in the polygon mode, the web map does not pan.
  void clickOnAnElementShowsIt() {
    QFETCH(QString, mode);
    QFETCH(bool, onNode);
    choose(mode);
    const QPoint at = onNode ? pixelOf(paris) : edgeMiddle();
    const dov::Coord eyes = camera().getEyes();
    PressCounter webMap;
    harness->map()->installEventFilter(&webMap);
    dragFrom(at);
    harness->map()->removeEventFilter(&webMap);
    QVERIFY(panel()->isVisible());
    const unsigned id = onNode ? paris.id : parisLyon.id;
    QCOMPARE(title(), (onNode ? QStringLiteral("Node #") : QStringLiteral("Edge #")) +
                          QString::number(id));
    QCOMPARE(rows(), int(harness->graph.getProperties().size()));
    QTableView *table = info->tableView();
    const QStringList headers = [table] {
      QStringList names;
      for (int row = 0; row < table->model()->rowCount(); ++row)
        names << table->model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
      return names;
    }();
    const int nameRow = int(headers.indexOf("name"));
    QVERIFY2(nameRow >= 0, qPrintable(headers.join(", ")));
    QCOMPARE(table->model()->index(nameRow, 0).data().toString(),
             onNode ? QStringLiteral("Paris") : QStringLiteral("A6"));
    QVERIFY(qobject_cast<dov::DovrelItemDelegate *>(table->itemDelegate()));
    QCOMPARE(panel()->pos(), QPointF(at));
    QCOMPARE(camera().getEyes(), eyes);
    QCOMPARE(webMap.presses, 0);
  }

  // A polygon shows its name and its two colours; the press goes on to the navigator, which drags.
  void clickOnAPolygonShowsItAndDrags() {
    auto *form = panel()->widget();
    const dov::Coord eyes = camera().getEyes();
    dragFrom(kPolygonPixels.topLeft() + QPoint(20, 20));
    QVERIFY(panel()->isVisible());
    QCOMPARE(title(), QStringLiteral("Iceland"));
    QCOMPARE(rows(), 2);
    QVERIFY(camera().getEyes() != eyes);
    // Just the two rows show.
    QVERIFY2(form->maximumHeight() < 150, qPrintable(QString::number(form->maximumHeight())));
    QTest::qWait(150);
    QTableView *table = info->tableView();
    QVERIFY(table->visualRect(table->model()->index(1, 0)).bottom() <=
            table->viewport()->height());

    // Only the polygon sets the height: the next node keeps it.
    choose("Polygon");
    QVERIFY(pressTaken(pixelOf(lyon)));
    QCOMPARE(title(), QStringLiteral("Node #") + QString::number(lyon.id));
    QVERIFY(form->maximumHeight() < 150);
    form->setMaximumHeight(QWIDGETSIZE_MAX);
  }

  void panelStaysInTheScene_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("above");
    QTest::newRow("room right and below") << QPoint(410, 310) << false << false;
    QTest::newRow("near the right edge") << QPoint(790, 310) << true << false;
    QTest::newRow("near the bottom right corner") << QPoint(790, 590) << true << true;
    QTest::newRow("near the bottom edge") << QPoint(410, 590) << false << true;
  }

  void panelStaysInTheScene() {
    QFETCH(QPoint, at);
    QFETCH(bool, left);
    QFETCH(bool, above);
    QVERIFY(!pressTaken(at));
    QVERIFY(panel()->isVisible());
    const QSizeF size = panel()->size();
    QCOMPARE(panel()->pos(), QPointF(left ? int(at.x() - size.width()) : at.x(),
                                     above ? int(at.y() - size.height()) : at.y()));
    QVERIFY(panel()->sceneBoundingRect().right() <= kWidth);
    QVERIFY(panel()->sceneBoundingRect().bottom() <= kHeight);
  }

  void panelFadesIn() {
    QVERIFY(pressTaken(pixelOf(paris)));
    QVERIFY(panel()->opacity() < 0.5);
    QTRY_COMPARE_WITH_TIMEOUT(panel()->opacity(), 1.0, 1000);
  }

  // Nothing under the pointer, or an entity that is not shown (the globe): the panel closes and
  // the press starts a rotation drag.
  void clickOnNothingShownHidesAndDrags_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("empty space, polygon mode") << "Polygon" << kEmptyPixel;
    QTest::newRow("the globe") << "Globe" << QPoint(kWidth / 2, kHeight / 2);
  }

  void clickOnNothingShownHidesAndDrags() {
    QFETCH(QString, mode);
    QFETCH(QPoint, at);
    QVERIFY(pressTaken(pixelOf(paris)));
    QVERIFY(panel()->isVisible());
    choose(mode);
    dov::SelectedEntity picked;
    const bool somethingThere = info->pick(at.x(), at.y(), picked);
    QCOMPARE(somethingThere, mode == "Globe");
    const dov::Coord eyes = camera().getEyes();
    dragFrom(at);
    QVERIFY(!panel()->isVisible());
    QVERIFY(camera().getEyes() != eyes);
  }

  void hoverChangesTheCursor() {
    send(mouse(QEvent::MouseMove, pixelOf(paris)));
    QCOMPARE(glWidget()->cursor().shape(), Qt::WhatsThisCursor);
    send(mouse(QEvent::MouseMove, kEmptyPixel));
    QCOMPARE(glWidget()->cursor().shape(), Qt::ArrowCursor);
    send(mouse(QEvent::MouseMove, kPolygonPixels.center()));
    QCOMPARE(glWidget()->cursor().shape(), Qt::WhatsThisCursor);
  }

  void wheelClosesThePanelAndZooms() {
    QVERIFY(pressTaken(pixelOf(paris)));
    const double zoom = camera().getZoomFactor();
    QVERIFY(send(QWheelEvent(QPointF(pixelOf(paris)), QPointF(pixelOf(paris)), QPoint(),
                             QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                             false)));
    QVERIFY(!panel()->isVisible());
    QVERIFY(camera().getZoomFactor() != zoom);
  }

  // The panel keeps wheel turns and presses on it from reaching what lies below it.
  void panelKeepsItsOwnPresses() {
    QVERIFY(pressTaken(pixelOf(paris)));
    QWidget *form = panel()->widget();
    QMouseEvent press = mouse(QEvent::MouseButtonPress, QPoint(5, 5));
    QVERIFY(info->eventFilter(form, &press));
    QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QVERIFY(info->eventFilter(form, &turn));
    QVERIFY(panel()->isVisible());
  }

  void editingAValueChangesTheGraph() {
    QVERIFY(pressTaken(pixelOf(lyon)));
    QTableView *table = info->tableView();
    int nameRow = -1;
    for (int row = 0; row < table->model()->rowCount(); ++row)
      if (table->model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString() == "name")
        nameRow = row;
    QVERIFY(nameRow >= 0);
    const QModelIndex index = table->model()->index(nameRow, 0);
    table->edit(index);
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText("Lugdunum");
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits once the editor has seen the key.
    QTRY_COMPARE(harness->graph.getProperty<dov::StringProperty>("name")->getNodeValue(lyon),
                 std::string("Lugdunum"));
    QTRY_VERIFY(!table->viewport()->findChild<QLineEdit *>());
  }

  // An edit finished with Enter is committed after the key press; a click on another element
  // right away must neither lose it nor leave the table with a stale editor.
  void editFinishedRightBeforeAnotherClick() {
    QVERIFY(pressTaken(pixelOf(paris)));
    QTableView *table = info->tableView();
    const QModelIndex index = table->model()->index(nameRow(), 0);
    table->edit(index);
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText("Lutetia");
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(pressTaken(pixelOf(lyon)));
    QTest::qWait(50);
    QCOMPARE(title(), QStringLiteral("Node #") + QString::number(lyon.id));
    QCOMPARE(harness->graph.getProperty<dov::StringProperty>("name")->getNodeValue(paris),
             std::string("Lutetia"));
  }

  void editingAPolygonColourChangesIt() {
    QVERIFY(!pressTaken(kPolygonPixels.center()));
    QAbstractItemModel *model = info->tableView()->model();
    QVERIFY(model->setData(model->index(0, 0), QVariant::fromValue(QColor(200, 30, 30)),
                           Qt::EditRole));
    QCOMPARE(polygon->getFillColor(), dov::Color(200, 30, 30));
    polygon->setFillColor(dov::Color(120, 180, 90));
  }

  void picture() {
    choose("RoadMap");
    QVERIFY(harness->waitForTiles());
    // Every row, as before any polygon was shown.
    panel()->widget()->setMaximumHeight(QWIDGETSIZE_MAX);
    panel()->resize(300, 300);
    QVERIFY(pressTaken(pixelOf(paris)));
    QTest::qWait(200);
    const QImage frame = harness->grabFrame();
    const QString folder = QStringLiteral(DOV_BINARY_DIR "/tests/output/interactors");
    QDir().mkpath(folder);
    QVERIFY(frame.save(folder + "/getinfo.png"));
    // The panel is white with its title in black, right and below the pointer.
    const QPoint inside = pixelOf(paris) + QPoint(150, 3);
    QCOMPARE(frame.pixelColor(inside), QColor(Qt::white));
  }

  // Last: the view's layers go with the graph.
  void anotherGraphClosesThePanel() {
    QVERIFY(pressTaken(pixelOf(paris)));
    QVERIFY(panel()->isVisible());
    dov::Graph other;
    harness->view.setGraph(&other);
    QVERIFY(!panel()->isVisible());
    harness->view.setGraph(&harness->graph);
  }
};

QTEST_MAIN(TestZelvaneMapsInteractorGetInformation)
#include "tst_ZelvaneMapsInteractorGetInformation.moc"
