// The properties of one scene entity as editable rows.

#include "dovrel/gui/models/ColorButton.h"
#include "dovrel/gui/models/DovrelItemDelegate.h"
#include "dovrel/gui/models/GlSimpleEntityItemModel.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "dovrel/ogl/GlSphere.h"

#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

// The model gets the address of an entity on the test's stack, so the entity is declared first:
// the model is then destroyed before what it edits.
class TestGlSimpleEntityItemModel : public QObject {
  Q_OBJECT
private slots:
  void polygonHasFillAndOutlineRows();
  void editsChangeThePolygon();
  void otherEntities();
};

namespace {

// The fill leaves out its alpha, which the comparisons below take as opaque, and the outline has
// 128, so a lost alpha or swapped rows would show.
dov::GlComplexPolygon polygon() {
  return dov::GlComplexPolygon({{{0, 0}, {1, 0}, {1, 1}}}, dov::Color(200, 0, 0),
                               dov::Color(0, 0, 80, 128));
}

} // namespace

void TestGlSimpleEntityItemModel::polygonHasFillAndOutlineRows() {
  dov::GlComplexPolygon shape = polygon();
  dov::GlSimpleEntityItemModel model(&shape);
  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.columnCount(), 1);
  QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QString("Fill color"));
  QCOMPARE(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QString("Outline color"));
  QCOMPARE(model.index(0, 0).data().value<QColor>(), QColor(200, 0, 0));
  QCOMPARE(model.index(1, 0).data(Qt::EditRole).value<QColor>(), QColor(0, 0, 80, 128));
  QVERIFY(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);
  QVERIFY(!model.index(2, 0).isValid());
}

void TestGlSimpleEntityItemModel::editsChangeThePolygon() {
  dov::GlComplexPolygon shape = polygon();
  dov::GlSimpleEntityItemModel model(&shape);
  QSignalSpy changed(&model, &dov::GlSimpleEntityItemModel::entityChanged);
  // All four components differ from the old outline, alpha included, and the fill is checked too,
  // so an edit landing on the wrong row is noticed.
  QVERIFY(model.setData(model.index(1, 0), QColor(1, 2, 3, 4), Qt::EditRole));
  QCOMPARE(shape.getOutlineColor(), dov::Color(1, 2, 3, 4));
  QCOMPARE(shape.getFillColor(), dov::Color(200, 0, 0));
  QCOMPARE(changed.count(), 1);
  // A default QColor is invalid; the model must refuse it by returning false and leave the fill at
  // 200, 0, 0.
  QVERIFY(!model.setData(model.index(0, 0), QColor(), Qt::EditRole));
  QCOMPARE(shape.getFillColor(), dov::Color(200, 0, 0));

  // Through the framework's delegate, as the information panel edits it.
  QTableView table;
  dov::DovrelItemDelegate delegate;
  table.setModel(&model);
  const QModelIndex fill = model.index(0, 0);
  // The table's viewport is the editor's parent, yet the unique_ptr owns it: declared after the
  // table, it is deleted first and takes itself off the viewport's children, so nothing is deleted
  // twice.
  std::unique_ptr<QWidget> editor(
      delegate.createEditor(table.viewport(), QStyleOptionViewItem(), fill));
  auto *button = qobject_cast<dov::ColorButton *>(editor.get());
  QVERIFY(button);
  delegate.setEditorData(button, fill);
  QCOMPARE(button->color(), QColor(200, 0, 0));
  button->setColor(QColor(0, 128, 0));
  delegate.setModelData(button, &model, fill);
  QCOMPARE(shape.getFillColor(), dov::Color(0, 128, 0));
}

void TestGlSimpleEntityItemModel::otherEntities() {
  dov::GlSphere sphere(dov::Coord(0, 0, 0), 1, dov::Color(9, 9, 9));
  dov::GlSimpleEntityItemModel sphereModel(&sphere);
  QCOMPARE(sphereModel.rowCount(), 1);
  QVERIFY(sphereModel.setData(sphereModel.index(0, 0), QColor(Qt::white), Qt::EditRole));
  QCOMPARE(sphere.getColor(), dov::Color(255, 255, 255));

  dov::GlComposite composite;
  dov::GlSimpleEntityItemModel none(&composite);
  QCOMPARE(none.rowCount(), 0);
  // With no rows, index(0, 0) is already invalid, so setData() has to cope with an invalid index
  // rather than reach for a property.
  QVERIFY(!none.setData(none.index(0, 0), QColor(Qt::white), Qt::EditRole));
}

QTEST_MAIN(TestGlSimpleEntityItemModel)
#include "tst_glsimpleentityitemmodel.moc"
