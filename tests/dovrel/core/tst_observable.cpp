/*
 * Checks when observers hear of changes: at once, or in one batch when the outermost hold is
 * released. A recorder keeps the batches apart, so a test can tell the number of deliveries from
 * the number of events. Holding is static state of Observable, shared by the whole process, so a
 * test that holds must release as often or the following tests would receive nothing. The last two
 * tests destroy a sender or a receiver while an event is pending.
 */
#include "dovrel/core/Graph.h"

#include <QtTest>

#include <memory>

using namespace dov;

namespace {

struct Recorder : Observer {
  std::vector<std::vector<Event>> batches;
  // One entry per call, copied because the recorder reads the events after the call has returned.
  void treatEvents(const std::vector<Event> &events) override { batches.push_back(events); }
  std::size_t eventCount() const {
    std::size_t count = 0;
    for (const auto &batch : batches)
      count += batch.size();
    return count;
  }
};

} // namespace

class TestObservable : public QObject {
  Q_OBJECT
private slots:
  void notifiesEachChangeWhenNotHeld();
  void nestedHoldDeliversOneBatchAtTheOutermostRelease();
  void largeBatchesAreSummarisedPerSender();
  void destroyedObservablesLeaveNoDanglingEvents();
  void destroyedObserversAreForgotten();
};

void TestObservable::notifiesEachChangeWhenNotHeld() {
  Graph g;
  Recorder recorder;
  g.addObserver(&recorder);
  const node n = g.addNode();
  DoubleProperty *p = g.getProperty<DoubleProperty>("weight");
  p->addObserver(&recorder);
  p->setNodeValue(n, 3);
  // Adding the node, creating the property and setting the value make three batches of one event.
  // The graph announces the property, so the second arrives before p itself is observed.
  QCOMPARE(recorder.batches.size(), std::size_t(3));
  QCOMPARE(recorder.batches[0][0].type, Event::Type::AddNode);
  QCOMPARE(recorder.batches[1][0].type, Event::Type::AddProperty);
  QCOMPARE(recorder.batches[1][0].name, std::string("weight"));
  QCOMPARE(recorder.batches[2][0].type, Event::Type::NodeValue);
  QCOMPARE(recorder.batches[2][0].id, n.id);
}

void TestObservable::nestedHoldDeliversOneBatchAtTheOutermostRelease() {
  Graph g;
  Recorder recorder;
  DoubleProperty *p = g.getProperty<DoubleProperty>("weight");
  g.addObserver(&recorder);
  p->addObserver(&recorder);
  Observable::holdObservers();
  Observable::holdObservers();
  const node n = g.addNode();
  p->setNodeValue(n, 1);
  Observable::unholdObservers();
  // Two holds less one release leave one, so nothing may arrive yet.
  QVERIFY(recorder.batches.empty());
  p->setNodeValue(n, 2);
  Observable::unholdObservers();
  QCOMPARE(recorder.batches.size(), std::size_t(1));
  // The two values set on the same node are not merged: one AddNode and two NodeValue events.
  QCOMPARE(recorder.batches[0].size(), std::size_t(3));
  QCOMPARE(recorder.batches[0][0].type, Event::Type::AddNode);
  QCOMPARE(recorder.batches[0][2].sender, static_cast<Observable *>(p));
  QVERIFY(!Observable::observersHeld());
  Observable::unholdObservers(); // an extra release is harmless
  QVERIFY(!Observable::observersHeld());
}

void TestObservable::largeBatchesAreSummarisedPerSender() {
  Graph g;
  std::vector<node> nodes = g.addNodes(200000);
  DoubleProperty *p = g.getProperty<DoubleProperty>("weight");
  Recorder recorder;
  p->addObserver(&recorder);
  Observable::holdObservers();
  for (node n : nodes)
    p->setNodeValue(n, 1);
  Observable::unholdObservers();
  QCOMPARE(recorder.batches.size(), std::size_t(1));
  // 200000 changes must arrive as fewer events; the exact limit is left open.
  QVERIFY(recorder.eventCount() < nodes.size());
  QCOMPARE(recorder.batches[0].back().type, Event::Type::ManyValues);
}

void TestObservable::destroyedObservablesLeaveNoDanglingEvents() {
  Graph g;
  Recorder recorder;
  auto p = std::make_unique<DoubleProperty>(&g);
  p->addObserver(&recorder);
  Observable::holdObservers();
  p->setNodeValue(g.addNode(), 1);
  // The pending value event names p as its sender, so delivering it after this would pass on a
  // dangling pointer.
  p.reset();
  Observable::unholdObservers();
  // Only the deletion, delivered at once even while held.
  QCOMPARE(recorder.batches.size(), std::size_t(1));
  QCOMPARE(recorder.batches[0].size(), std::size_t(1));
  QCOMPARE(recorder.batches[0][0].type, Event::Type::Deleted);
}

void TestObservable::destroyedObserversAreForgotten() {
  Graph g;
  auto recorder = std::make_unique<Recorder>();
  g.addObserver(recorder.get());
  Observable::holdObservers();
  g.addNode();
  // Dies without removeObserver while the AddNode event is pending; neither the release nor the
  // next addNode may call it.
  recorder.reset();
  Observable::unholdObservers();
  g.addNode();
  QCOMPARE(g.countObservers(), std::size_t(0));
}

QTEST_APPLESS_MAIN(TestObservable)
#include "tst_observable.moc"
