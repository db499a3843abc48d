#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <map>

#include "GeocodingViewHarness.h"
#include "support/HangGuard.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"
#include "views/ZelvaneMapsView/scene/ZelvaneMapsGraphicsView.h"

namespace {

// Calls `act` once, from the event loop, `delayMs` after `ready` first holds.
class Trigger : public QObject {
public:
  Trigger(std::function<bool()> ready, int delayMs, std::function<void()> act)
      : ready(std::move(ready)), delayMs(delayMs), act(std::move(act)) {
    connect(&poll, &QTimer::timeout, this, [this] { check(); });
    poll.start(20);
  }

  bool fired() const { return sinceFired.isValid(); }
  qint64 msSinceFired() const { return sinceFired.elapsed(); }

private:
  void check() {
    if (!sinceReady.isValid()) {
      if (!ready()) {
        return;
      }
      sinceReady.start();
    }
    if (sinceReady.elapsed() < delayMs) {
      return;
    }
    poll.stop();
    sinceFired.start();
    act();
  }

  std::function<bool()> ready;
  int delayMs;
  std::function<void()> act;
  QTimer poll;
  QElapsedTimer sinceReady;
  QElapsedTimer sinceFired;
};

} // namespace

// Closing the view, quitting the application or detaching the graph while a geocoding run is on
// the stack (waiting for the service, backing off, in its second phase, or with the address dialog
// open) ends the run at once. The positions found before stay, and the run touches nothing that
// went away (run this test under valgrind to see that no freed memory is read).
class TestGeocodingRunInterrupted : public QObject {
  Q_OBJECT

private slots:
  void runEndsPromptly_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("action");
    for (const char *situation : {"waiting for the service", "backing off", "second phase",
                                  "address dialog"}) {
      for (const char *action : {"close", "quit", "detach"}) {
        QTest::addRow("%s, %s", action, situation) << situation << action;
      }
    }
    // Deleted from the event loop, as a window closed with Qt::WA_DeleteOnClose is.
    QTest::newRow("deleteLater, waiting for the service")
        << "waiting for the service" << "deleteLater";
  }

  void runEndsPromptly() {
    QFETCH(QString, situation);
    QFETCH(QString, action);
    const QString second = situation == QLatin1String("waiting for the service") ? "Silent"
                           : situation == QLatin1String("backing off")           ? "Refused"
                                                                                 : "Paris";
    dov::Graph graph;
    auto *address = graph.getProperty<dov::StringProperty>("address");
    const std::vector<dov::node> nodes = graph.addNodes(2);
    address->setNodeValue(nodes[0], "Lyon");
    address->setNodeValue(nodes[1], second.toStdString());

    GeocodingViewHarness open(&graph);
    QVERIFY(QTest::qWaitForWindowExposed(open.graphicsView));
    dov::ZelvaneMapsGraphicsView *graphicsView = open.graphicsView;
    if (situation == QLatin1String("second phase")) {
      open.js(QStringLiteral("silentSecondParis = true;"));
    }
    auto *comment =
        graphicsView->getProgressWidget()->widget()->findChild<QLabel *>("commentLabel");
    AddressSelectionDialog *dialog = graphicsView->getAddressSelectionDialog();
    // When the run is in the situation: its pause shows, its dialog is up, or the page has the
    // request that the service leaves unanswered.
    const int awaitedRequest = situation == QLatin1String("second phase") ? 2 : 1;
    std::function<bool()> ready = [&] { return open.asked(second) >= awaitedRequest; };
    if (situation == QLatin1String("backing off")) {
      ready = [comment] { return comment->text().contains(QLatin1String("Waiting")); };
    } else if (situation == QLatin1String("address dialog")) {
      ready = [dialog] { return dialog->isVisible(); };
    }
    const std::map<QString, std::function<void()>> actions = {
        {"close", [&open] { open.close(); }},
        {"deleteLater",
         [&open] {
           open.graphicsView->deleteLater();
           open.view->deleteLater();
         }},
        {"quit", [] { QCoreApplication::quit(); }},
        {"detach", [&open] { open.view->setGraph(nullptr); }}};
    const std::function<void()> act = actions.at(action);
    Trigger trigger(ready, 300, act);

    qint64 endedAfterAction = -1;
    bool runEnded = false;
    QTimer::singleShot(0, &trigger, [&] {
      open.panel->genLayoutButton->click();
      runEnded = true;
      endedAfterAction = trigger.fired() ? trigger.msSinceFired() : -1;
      QCoreApplication::exit();
    });
    {
      const HangGuard guard("a geocoding run interrupted by the user", std::chrono::seconds(40));
      QCoreApplication::exec();
    }
    QVERIFY(runEnded);
    QVERIFY2(trigger.fired(), "the run ended before the situation arose");
    QVERIFY2(endedAfterAction >= 0 && endedAfterAction < 1000,
             qPrintable(QString::number(endedAfterAction)));

    // Lyon was found before: its position stays in the graph, the other node has none.
    auto *latitude = dynamic_cast<dov::DoubleProperty *>(graph.getProperty("latitude"));
    QVERIFY(latitude);
    QVERIFY(std::abs(latitude->getNodeValue(nodes[0]) - 45.76) < 0.3);
    QCOMPARE(latitude->getNodeValue(nodes[1]), 0.0);

    if (action == QLatin1String("close") || action == QLatin1String("deleteLater")) {
      QVERIFY(open.view.isNull());
      QVERIFY(open.graphicsView.isNull());
      return;
    }
    QVERIFY(!graphicsView->getProgressWidget()->isVisible());
    QVERIFY(!dialog->isVisible());
    if (action == QLatin1String("detach")) {
      QCOMPARE(graphicsView->getNodeLatLng().size(), size_t(1));
      QCOMPARE(graphicsView->getNodeLatLng().count(nodes[0]), size_t(1));
    }
  }
};

QTEST_MAIN(TestGeocodingRunInterrupted)
#include "tst_GeocodingRunInterrupted.moc"
