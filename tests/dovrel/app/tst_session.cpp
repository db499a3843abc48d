#include "fakes/FakeView.h"
#include "support/FullDisk.h"

#include "dovrel/app/MainWindow.h"
#include "dovrel/app/OpenView.h"
#include "dovrel/app/Session.h"
#include "dovrel/core/Graph.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QString cities = DOV_SOURCE_DIR "/tests/dovrel/app/data/cities.graphml";

QString fileText(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeText(const QString &path, const QString &text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}

FakeView *fake(const OpenView *view) { return static_cast<FakeView *>(view->view()); }

} // namespace

class TestSession : public QObject {
  Q_OBJECT
private slots:
  void savedSessionOpensTheGraphAndViewsWithTheirStates();
  void failedSaveKeepsTheOldSession();
  void malformedSessionsAreRefusedWithAReason_data();
  void malformedSessionsAreRefusedWithAReason();
  void whatCanBeRestoredIsRestored();
};

void TestSession::savedSessionOpensTheGraphAndViewsWithTheirStates() {
  QTemporaryDir top;
  QVERIFY(QDir(top.path()).mkpath("work/graphs"));
  const QString graphFile = top.filePath("work/graphs/cities.graphml");
  QVERIFY(QFile::copy(cities, graphFile));
  const QString sessionFile = top.filePath("work/cities.dovrel-session");
  {
    MainWindow window;
    window.setInteractive(false);
    QVERIFY(window.openGraph(graphFile));
    dov::DataSet first, second;
    first.set("zoom", 1.5);
    second.set("label", "Genève \"old town\"");
    window.openView(FakeView::viewName, first);
    OpenView *shown = window.openView(FakeView::viewName, second);
    window.openView(FakeView::viewName);
    window.setCurrentView(shown);
    QVERIFY(window.saveSession(sessionFile));
  }
  QVERIFY(fileText(sessionFile).contains("\"graph\": string \"graphs/cities.graphml\""));

  // The folder moves as a whole: the graph is found beside the session.
  QVERIFY(QDir(top.path()).rename("work", "moved"));
  MainWindow window;
  window.setInteractive(false);
  QSignalSpy reported(&window, &MainWindow::problemReported);
  QVERIFY(window.openSession(top.filePath("moved/cities.dovrel-session")));
  QCOMPARE(reported.count(), 0);
  QCOMPARE(window.graphPath(), top.filePath("moved/graphs/cities.graphml"));
  QCOMPARE(window.graph()->numberOfNodes(), 3u);
  const auto &views = window.openViews();
  QCOMPARE(views.size(), std::size_t(3));
  double zoom = 0;
  std::string label;
  QVERIFY(fake(views[0].get())->restored().get("zoom", zoom));
  QCOMPARE(zoom, 1.5);
  QVERIFY(fake(views[1].get())->restored().get("label", label));
  QCOMPARE(label, std::string("Genève \"old town\""));
  QVERIFY(fake(views[2].get())->restored().empty());
  QCOMPARE(window.currentView(), views[1].get());
}

void TestSession::failedSaveKeepsTheOldSession() {
  QTemporaryDir dir;
  const QString sessionFile = dir.filePath("s.dovrel-session");
  MainWindow window;
  window.setInteractive(false);
  QVERIFY(window.openGraph(cities));
  OpenView *view = window.openView(FakeView::viewName);
  QVERIFY(window.saveSession(sessionFile));
  const QString before = fileText(sessionFile);
  QVERIFY(!before.isEmpty());

  // The disk fills up: writes beyond the limit fail, as they would on a full disk.
  fake(view)->setPayload(256 * 1024);
  QSignalSpy reported(&window, &MainWindow::problemReported);
  bool written = false;
  {
    const FullDisk fullDisk(64 * 1024);
    QVERIFY(fullDisk.isActive());
    written = window.saveSession(sessionFile);
  }
  QVERIFY(!written);
  QCOMPARE(reported.count(), 1);
  QVERIFY(reported[0][0].toString().contains(sessionFile));
  QCOMPARE(fileText(sessionFile), before);
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"s.dovrel-session"}));
}

void TestSession::malformedSessionsAreRefusedWithAReason_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("reason");
  QTest::newRow("no record") << "graph = cities.graphml" << "line 1, column 1: ";
  QTest::newRow("cut short") << "{\n  \"kind\": string \"dovrel session\",\n  \"graph\": string"
                             << "line 3, column 18: expected a quoted string";
  QTest::newRow("another record") << "{ \"zoom\": double 2 }" << "is no session file";
  QTest::newRow("no graph") << "{ \"kind\": string \"dovrel session\" }" << "names no graph file";
  QTest::newRow("graph of the wrong type")
      << "{ \"kind\": string \"dovrel session\", \"graph\": int 3 }" << "names no graph file";
  QTest::newRow("missing graph")
      << "{ \"kind\": string \"dovrel session\", \"graph\": string \"absent.graphml\" }"
      << "absent.graphml, which could not be opened";
}

void TestSession::malformedSessionsAreRefusedWithAReason() {
  QFETCH(QString, text);
  QFETCH(QString, reason);
  QTemporaryDir dir;
  const QString sessionFile = dir.filePath("bad.dovrel-session");
  writeText(sessionFile, text);
  MainWindow window;
  window.setInteractive(false);
  QVERIFY(window.openGraph(cities));
  QSignalSpy reported(&window, &MainWindow::problemReported);
  QVERIFY(!window.openSession(sessionFile));
  QVERIFY(!reported.isEmpty());
  const QString message = reported.last()[0].toString();
  QVERIFY2(message.contains(reason), qPrintable(message));
  // The graph that was open stays open.
  QCOMPARE(window.graphPath(), cities);
}

void TestSession::whatCanBeRestoredIsRestored() {
  QTemporaryDir dir;
  const QString sessionFile = dir.filePath("partly.dovrel-session");
  writeText(sessionFile, QString(R"({
  "kind": string "dovrel session",
  "graph": string "%1",
  "views": dataset {
    "view 1": dataset { "name": string "Nothing" },
    "view 2": dataset { "name": string "Fake View", "state": dataset { "zoom": double 3 } },
    "view 3": int 4,
    "view 4": dataset { "name": string "Fake View", "state": string "broken" }
  },
  "currentView": int 1
})").arg(cities));
  MainWindow window;
  window.setInteractive(false);
  QSignalSpy reported(&window, &MainWindow::problemReported);
  QVERIFY(window.openSession(sessionFile));
  QCOMPARE(window.openViews().size(), std::size_t(2));
  double zoom = 0;
  QVERIFY(fake(window.openViews()[0].get())->restored().get("zoom", zoom));
  QCOMPARE(zoom, 3.0);
  QVERIFY(fake(window.openViews()[1].get())->restored().empty());
  QCOMPARE(window.currentView(), window.openViews()[0].get());
  QStringList messages;
  for (const QList<QVariant> &arguments : reported)
    messages << arguments[0].toString();
  const QString all = messages.join('\n');
  QVERIFY2(all.contains("No view named \"Nothing\" exists"), qPrintable(all));
  QVERIFY2(all.contains("\"view 3\" names no view"), qPrintable(all));
  QVERIFY2(all.contains("state of the view \"Fake View\" is not a record"), qPrintable(all));
  QVERIFY2(all.contains("1 view(s) of the session could not be opened"), qPrintable(all));
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
