/*
 * Checks the table models that list a graph's properties as rows for one node or one edge. Each
 * test gets a fresh graph of two nodes and an edge with four properties, and builds a model from
 * the graph and an element id. Values are read and written by row number, and changes made
 * directly on the graph must reach the model. The row numbers rest on the name order that the
 * first test pins down.
 */
#include "dovrel/gui/models/DovrelItemDelegate.h"
#include "dovrel/gui/models/GraphEdgeElementModel.h"
#include "dovrel/gui/models/GraphNodeElementModel.h"

#include <QColor>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace dov;

class TestGraphElementModel : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void listsOneRowPerPropertyInNameOrder();
  void valuesHaveTheirTypes();
  void editsWriteThePropertyAndBadTextIsRefused();
  void followsPropertyAndGraphChanges();
  void edgeModelShowsEdgeValues();
  void delegateEditsThroughTheModel();

private:
  // init() and cleanup() run around each test function, so no test sees another's edits. The
  // models are locals of the tests and are gone before cleanup() deletes the graph.
  Graph *graph = nullptr;
  node a, b;
  edge e;
};

void TestGraphElementModel::init() {
  graph = new Graph;
  a = graph->addNode();
  b = graph->addNode();
  e = graph->addEdge(a, b);
  graph->getProperty<StringProperty>("name")->setNodeValue(a, "Lyon");
  graph->getProperty<DoubleProperty>("latitude")->setNodeValue(a, 45.76);
  graph->getProperty<ColorProperty>("viewColor")->setNodeValue(a, Color(255, 0, 0));
  // Set on the edge alone: node a still gets a row for count, which reads 0, while the edge reads
  // 12.
  graph->getProperty<IntegerProperty>("count")->setEdgeValue(e, 12);
}

void TestGraphElementModel::cleanup() { delete graph; }

void TestGraphElementModel::listsOneRowPerPropertyInNameOrder() {
  GraphNodeElementModel model(graph, a.id);
  QCOMPARE(model.rowCount(), 4);
  QStringList names;
  for (int row = 0; row < model.rowCount(); ++row)
    names << model.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
  QCOMPARE(names, QStringList({"count", "latitude", "name", "viewColor"}));
}

void TestGraphElementModel::valuesHaveTheirTypes() {
  GraphNodeElementModel model(graph, a.id);
  QCOMPARE(model.index(1, 0).data(), QVariant(45.76));
  QCOMPARE(model.index(2, 0).data(), QVariant(QString("Lyon")));
  QCOMPARE(model.index(3, 0).data().value<QColor>(), QColor(255, 0, 0));
  QCOMPARE(model.index(0, 0).data(), QVariant(0)); // int default
}

void TestGraphElementModel::editsWriteThePropertyAndBadTextIsRefused() {
  GraphNodeElementModel model(graph, a.id);
  QVERIFY(model.setData(model.index(2, 0), QString("Lyon, France"), Qt::EditRole));
  QCOMPARE(graph->getProperty<StringProperty>("name")->getNodeValue(a), std::string("Lyon, France"));
  QVERIFY(model.setData(model.index(3, 0), QColor(1, 2, 3, 4), Qt::EditRole));
  QCOMPARE(graph->getProperty<ColorProperty>("viewColor")->getNodeValue(a), Color(1, 2, 3, 4));
  QVERIFY(!model.setData(model.index(0, 0), QString("many"), Qt::EditRole));
  QCOMPARE(graph->getProperty<IntegerProperty>("count")->getNodeValue(a), 0);
}

void TestGraphElementModel::followsPropertyAndGraphChanges() {
  GraphNodeElementModel model(graph, a.id);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  graph->getProperty<DoubleProperty>("latitude")->setNodeValue(b, 1); // another node
  QCOMPARE(changed.count(), 0);
  graph->getProperty<DoubleProperty>("latitude")->setNodeValue(a, 2);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(model.index(1, 0).data(), QVariant(2.0));

  // getProperty() creates a property that does not exist yet, so this call adds the fifth row and
  // is seen as one model reset.
  graph->getProperty<BooleanProperty>("viewSelection");
  QCOMPARE(reset.count(), 1);
  QCOMPARE(model.rowCount(), 5);
  graph->delProperty("name");
  QCOMPARE(model.rowCount(), 4);
  // Without its node the model has nothing to describe and drops to zero rows, although four
  // properties remain in the graph.
  graph->delNode(a);
  QCOMPARE(model.rowCount(), 0);
}

void TestGraphElementModel::edgeModelShowsEdgeValues() {
  GraphEdgeElementModel model(graph, e.id);
  // Same rows as for a node: 0 is count, set to 12 on this edge, and 2 is name, which was given no
  // edge value and reads as an empty string.
  QCOMPARE(model.index(0, 0).data(), QVariant(12));
  QCOMPARE(model.index(2, 0).data(), QVariant(QString()));
}

void TestGraphElementModel::delegateEditsThroughTheModel() {
  GraphNodeElementModel model(graph, a.id);
  QTableView table;
  DovrelItemDelegate delegate;
  table.setModel(&model);
  table.setItemDelegate(&delegate);
  const QModelIndex latitude = model.index(1, 0);
  QWidget *editor = delegate.createEditor(table.viewport(), QStyleOptionViewItem(), latitude);
  QVERIFY(qobject_cast<QDoubleSpinBox *>(editor));
  delegate.setEditorData(editor, latitude);
  // A QDoubleSpinBox ranges from 0 to 99.99 unless told otherwise, and setValue() clamps, so -12.5
  // gets through only if the delegate widens the range.
  qobject_cast<QDoubleSpinBox *>(editor)->setValue(-12.5);
  delegate.setModelData(editor, &model, latitude);
  QCOMPARE(graph->getProperty<DoubleProperty>("latitude")->getNodeValue(a), -12.5);
  delete editor;
}

QTEST_MAIN(TestGraphElementModel)
#include "tst_graphelementmodel.moc"
