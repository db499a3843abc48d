// The scene layers panel: a tree of layers and entities with visibility check boxes.

#include "dovrel/gui/models/SceneLayersModel.h"
#include "dovrel/gui/panels/SceneLayersConfigWidget.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"

#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

namespace {

// Gives a new polygon on the heap; the tests pass it straight to addGlEntity() and do not delete
// it themselves.
dov::GlComplexPolygon *square() {
  return new dov::GlComplexPolygon({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, dov::Color(200, 0, 0));
}

// The default parent is an invalid index, which stands for the top level in Qt's models, so one
// argument lists the layers.
QStringList childNames(const QAbstractItemModel &model, const QModelIndex &parent = {}) {
  QStringList names;
  for (int row = 0; row < model.rowCount(parent); ++row)
    names << model.index(row, 0, parent).data().toString();
  return names;
}

} // namespace

class TestSceneLayersConfigWidget : public QObject {
  Q_OBJECT
private slots:
  void listsLayersAndEntitiesAndTogglesThem();
  void followsTheScene();
};

void TestSceneLayersConfigWidget::listsLayersAndEntitiesAndTogglesThem() {
  dov::GlMainWidget widget;
  dov::GlScene *scene = widget.getScene();
  dov::GlLayer *main = scene->createLayer("Main");
  auto *map = new dov::GlComposite;
  map->addGlEntity(square(), "France");
  map->addGlEntity(square(), "Belgium");
  main->addGlEntity(map, "polygonMap");
  main->addGlEntity(square(), "marker");
  scene->createLayer("Overlay");

  dov::SceneLayersConfigWidget panel;
  panel.setGlMainWidget(&widget);
  const dov::SceneLayersModel &model = *panel.model();
  QCOMPARE(panel.treeView()->model(), static_cast<QAbstractItemModel *>(panel.model()));
  QCOMPARE(childNames(model), QStringList({"Main", "Overlay"}));
  const QModelIndex mainRow = model.index(0, 0);
  // Entities come in name order, not in the order added: marker went in after polygonMap but is
  // row 0, and Belgium comes before France in the map.
  QCOMPARE(childNames(model, mainRow), QStringList({"marker", "polygonMap"}));
  const QModelIndex mapRow = model.index(1, 0, mainRow);
  QCOMPARE(childNames(model, mapRow), QStringList({"Belgium", "France"}));
  // index() and parent() must agree at both levels, or the tree view would misplace rows: row 1
  // under the map is France, whose parent leads back to the map and then to Main.
  QCOMPARE(model.parent(model.index(1, 0, mapRow)), mapRow);
  QCOMPARE(model.parent(mapRow), mainRow);
  QCOMPARE(model.index(1, 0, mapRow).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

  QSignalSpy redrawn(&widget, &dov::GlMainWidget::drawRequested);
  // Unchecks France. Belgium beside it must stay visible, so the index has to identify the entity
  // and not just its parent.
  QVERIFY(panel.model()->setData(model.index(1, 0, mapRow), Qt::Unchecked, Qt::CheckStateRole));
  QVERIFY(!map->findGlEntity("France")->isVisible());
  QVERIFY(map->findGlEntity("Belgium")->isVisible());
  QVERIFY(panel.model()->setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
  QVERIFY(!scene->getLayer("Overlay")->isVisible());
  QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
  // One request for the entity and one for the layer.
  QCOMPARE(redrawn.count(), 2);
}

void TestSceneLayersConfigWidget::followsTheScene() {
  // Held by pointer so that the test can destroy the widget at the end while the panel still
  // exists.
  auto widget = std::make_unique<dov::GlMainWidget>();
  dov::GlScene *scene = widget->getScene();
  dov::GlLayer *main = scene->createLayer("Main");
  main->addGlEntity(square(), "a");

  dov::SceneLayersConfigWidget panel;
  panel.setGlMainWidget(widget.get());
  panel.show();
  QVERIFY(QTest::qWaitForWindowExposed(&panel));
  const dov::SceneLayersModel &model = *panel.model();
  QCOMPARE(childNames(model, model.index(0, 0)), QStringList({"a"}));

  // A row whose entity went away shows and edits nothing, until the tree is rebuilt.
  main->deleteGlEntity("a");
  // The model must find that the entity is gone before it reads a check state, or it would follow
  // a dangling pointer.
  QVERIFY(!model.index(0, 0, model.index(0, 0)).data(Qt::CheckStateRole).isValid());
  QVERIFY(!panel.model()->setData(model.index(0, 0, model.index(0, 0)), Qt::Unchecked,
                                  Qt::CheckStateRole));
  main->addGlEntity(square(), "b");
  widget->draw(false); // what any change of the scene is followed by
  QCOMPARE(childNames(model, model.index(0, 0)), QStringList({"b"}));

  // The model must let go of the scene when the widget is destroyed, and it ends up with no layers
  // at all.
  widget.reset();
  QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestSceneLayersConfigWidget)
#include "tst_scenelayersconfigwidget.moc"
