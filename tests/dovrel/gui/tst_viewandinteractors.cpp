/*
 * Checks the base classes for views and interactors with small subclasses that record what reaches
 * them. A view receives a graph and redraw triggers, and turns a burst of changes into a single
 * draw once the event loop runs. An interactor composite installs its components as event filters
 * on a widget, so the order of installation decides who sees a mouse press first. The tests
 * compare draw counts and logs of names with what that order predicts.
 */
#include "dovrel/core/Graph.h"
#include "dovrel/gui/InteractorComponent.h"
#include "dovrel/gui/InteractorComposite.h"
#include "dovrel/gui/View.h"

#include <QAction>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

using namespace dov;

namespace {

class CountingView : public View {
public:
  int draws = 0;
  QList<Graph *> changedTo;
  DOV_PLUGIN_INFORMATION("Counting", "tests", "2026", "counts draws", "1.0", "Test")
  QGraphicsView *graphicsView() const override { return nullptr; }
  DataSet state() const override { return DataSet(); }
  QPixmap snapshot(const QSize &) const override { return QPixmap(); }
  void setupUi() override {}
  void draw(PluginProgress *) override { ++draws; }
  void setState(const DataSet &) override {}
  void graphChanged(Graph *graph) override { changedTo << graph; }
};

// Records the order in which components see events, and consumes them when told to.
class RecordingComponent : public InteractorComponent {
public:
  RecordingComponent(QStringList *log, QString name, bool consume)
      : log(log), name(std::move(name)), consume(consume) {}
  // Returning true stops the event before the filters installed earlier and the widget itself.
  // Other event types pass unlogged, as a widget can get many besides the press.
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() != QEvent::MouseButtonPress)
      return false;
    *log << name;
    return consume;
  }
  void clear() override { *log << name + " cleared"; }

private:
  QStringList *log;
  QString name;
  bool consume;
};

class TestComposite : public InteractorComposite {
public:
  TestComposite() : InteractorComposite(QIcon(), "Test tool") {}
  DOV_PLUGIN_INFORMATION("TestTool", "tests", "2026", "test tool", "1.0", "Test")
  bool isCompatible(const std::string &viewName) const override { return viewName == "Counting"; }
  void construct() override {}
};

// sendEvent() delivers at once, so the log can be read right after, and the widget need not be
// shown.
void press(QWidget &widget) {
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

class TestViewAndInteractors : public QObject {
  Q_OBJECT
private slots:
  void setGraphAnnouncesAndCallsGraphChanged();
  void triggersGiveOneDrawPerBatch();
  void deletedTriggersAreForgotten();
  void componentsSeeEventsLastAppendedFirst();
  void uninstallStopsEventsAndClearsComponents();
};

void TestViewAndInteractors::setGraphAnnouncesAndCallsGraphChanged() {
  CountingView view;
  Graph graph;
  QSignalSpy announced(&view, &View::graphSet);
  view.setGraph(&graph);
  QCOMPARE(view.graph(), &graph);
  QCOMPARE(announced.count(), 1);
  QCOMPARE(view.changedTo, QList<Graph *>{&graph});
  QCOMPARE(view.category(), std::string("View"));
}

void TestViewAndInteractors::triggersGiveOneDrawPerBatch() {
  CountingView view;
  Graph graph;
  DoubleProperty *weight = graph.getProperty<DoubleProperty>("weight");
  // The graph and the property are two triggers; the repeated property is not stored again, or the
  // count below would be 3.
  view.addRedrawTrigger(&graph);
  view.addRedrawTrigger(weight);
  view.addRedrawTrigger(weight); // once only
  QCOMPARE(view.redrawTriggers().size(), std::size_t(2));
  for (int i = 0; i < 10; ++i)
    weight->setNodeValue(graph.addNode(), i);
  QCOMPARE(view.draws, 0); // drawn once the event loop runs again
  QTRY_COMPARE(view.draws, 1);
  view.clearRedrawTriggers();
  graph.addNode();
  // Lets the event loop run, since a draw still wrongly scheduled would not show before that.
  QTest::qWait(20);
  QCOMPARE(view.draws, 1);
}

void TestViewAndInteractors::deletedTriggersAreForgotten() {
  CountingView view;
  auto *graph = new Graph;
  view.setGraph(graph);
  view.addRedrawTrigger(graph);
  // The view holds the graph both as its graph and as a trigger; deletion must clear both, or each
  // would dangle.
  delete graph;
  QVERIFY(view.redrawTriggers().empty());
  QCOMPARE(view.graph(), static_cast<Graph *>(nullptr));
}

void TestViewAndInteractors::componentsSeeEventsLastAppendedFirst() {
  QStringList log;
  TestComposite tool;
  tool.push_back(new RecordingComponent(&log, "first", false));
  tool.push_back(new RecordingComponent(&log, "second", false));
  QWidget widget;
  tool.install(&widget);
  press(widget);
  // Qt calls the filter installed last first, so the components work like a stack with the last
  // pushed on top.
  QCOMPARE(log, QStringList({"second", "first"}));
  QCOMPARE(tool.action()->text(), QString("Test tool"));

  log.clear();
  TestComposite consuming;
  consuming.push_back(new RecordingComponent(&log, "navigator", false));
  consuming.push_back(new RecordingComponent(&log, "picker", true));
  consuming.install(&widget);
  tool.uninstall();
  press(widget);
  // uninstall() clears the old tool's components in the order they were pushed. The press then
  // reaches picker, which consumes it, so navigator logs nothing.
  QCOMPARE(log, QStringList({"first cleared", "second cleared", "picker"}));
}

void TestViewAndInteractors::uninstallStopsEventsAndClearsComponents() {
  QStringList log;
  CountingView view;
  TestComposite tool;
  tool.push_back(new RecordingComponent(&log, "only", false));
  tool.setView(&view);
  QCOMPARE(tool.components().first()->view(), static_cast<View *>(&view));
  QWidget widget;
  tool.install(&widget);
  view.setCurrentInteractor(&tool);
  view.setCurrentInteractor(nullptr); // uninstalls the previous one
  press(widget);
  // The press leaves no plain "only" entry: the filter was gone by then, and clear() ran exactly
  // once.
  QCOMPARE(log, QStringList({"only cleared"}));
}

QTEST_MAIN(TestViewAndInteractors)
#include "tst_viewandinteractors.moc"
