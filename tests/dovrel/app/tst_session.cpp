/*
 * Drives the main window through saving and opening sessions, then checks the files on disk, the
 * open views and the problems reported. Each case works in its own temporary folder. Fake views
 * stand in for real ones, so that a test can set how much state they save and read back what they
 * were restored with. Problems are seen through the window's problemReported signal, so the spy
 * has to exist before the action under test. The cases with several rows take them from the
 * function of the same name that ends in _data.
 */
#include "fakes/FakeView.h"
#include "support/FullDisk.h"
#include "support/PeakMemory.h"

#include "dovrel/app/MainWindow.h"
#include "dovrel/app/OpenView.h"
#include "dovrel/app/Session.h"
#include "dovrel/core/Graph.h"
#include "dovrel/gui/UserMessages.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const QString cities = DOV_SOURCE_DIR "/tests/dovrel/app/data/cities.graphml";

// A file that cannot be opened gives an empty string, just as an empty file does, so comparing two
// results proves something only when one of them is known to hold text.
QString fileText(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its function
// runs on after the call.
void writeText(const QString &path, const QString &text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}

// The cast is unchecked, so the caller must know that the view is a FakeView.
FakeView *fake(const OpenView *view) { return static_cast<FakeView *>(view->view()); }

} // namespace

class TestSession : public QObject {
  Q_OBJECT
private slots:
  void savedSessionOpensTheGraphAndViewsWithTheirStates();
  void failedSaveKeepsTheOldSession_data();
  void failedSaveKeepsTheOldSession();
  void oversizedSessionIsRefusedUnread();
  void failedGraphSaveIsReportedWithItsCause();
  void graphNamedWithALeadingColonIsFoundBesideTheSession();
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
    // The first window lives only in this block. It is gone before the folder is renamed, so the
    // second window can learn about the graph and the views from the session file alone.
    MainWindow window;
    dov::setInteractiveMessages(false);
    QVERIFY(window.openGraph(graphFile));
    dov::DataSet first, second;
    first.set("zoom", 1.5);
    // The accented letter and the quotes test both the encoding and the escaping of the session
    // text, on the way out and back.
    second.set("label", "Genève \"old town\"");
    window.openView(FakeView::viewName, first);
    OpenView *shown = window.openView(FakeView::viewName, second);
    window.openView(FakeView::viewName);
    // The middle one of three views is made current, so that falling back to the first or the last
    // view would be noticed at the end.
    window.setCurrentView(shown);
    QVERIFY(window.saveSession(sessionFile));
  }
  // The graph's path is stored relative to the session's folder, which is what makes the move
  // below possible.
  QVERIFY(fileText(sessionFile).contains("\"graph\": string \"graphs/cities.graphml\""));

  // The folder moves as a whole: the graph is found beside the session.
  QVERIFY(QDir(top.path()).rename("work", "moved"));
  MainWindow window;
  dov::setInteractiveMessages(false);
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
  // The third view was opened without a state, and must not inherit one from its neighbours.
  QVERIFY(fake(views[2].get())->restored().empty());
  QCOMPARE(window.currentView(), views[1].get());
}

void TestSession::failedSaveKeepsTheOldSession_data() {
  QTest::addColumn<int>("payload");
  QTest::addColumn<double>("fractionWritten");
  // A small session goes out in one final write; a large one fails part-way.
  for (const int payload : {2000, 256 * 1024}) {
    QTest::addRow("%d bytes, nothing fits", payload) << payload << 0.0;
    QTest::addRow("%d bytes, a quarter fits", payload) << payload << 0.25;
    QTest::addRow("%d bytes, all but the last byte fits", payload) << payload << 1.0;
  }
}

void TestSession::failedSaveKeepsTheOldSession() {
  QFETCH(int, payload);
  QFETCH(double, fractionWritten);
  QTemporaryDir dir;
  const QString sessionFile = dir.filePath("s.dovrel-session");
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  OpenView *view = window.openView(FakeView::viewName);
  fake(view)->setPayload(payload);
  QVERIFY(window.saveSession(sessionFile));
  const qint64 size = QFileInfo(sessionFile).size();
  // The save above only measures how large the file gets with this payload. The next one replaces
  // it with the small session that has to survive the failure.
  fake(view)->setPayload(0);
  QVERIFY(window.saveSession(sessionFile));
  const QString before = fileText(sessionFile);
  QVERIFY(!before.isEmpty());

  // The disk fills up: writes beyond the limit fail, as they would on a full disk.
  fake(view)->setPayload(payload);
  QSignalSpy reported(&window, &MainWindow::problemReported);
  // Declared outside the block because it is checked after the limit object is gone.
  bool written = false;
  {
    // The limit stays at least one byte below the full size, so that the fraction 1.0 fails too:
    // for a file of 5000 bytes it gives min(4999, 5000) = 4999, while 0.25 gives 1250 and 0.0
    // gives 0.
    const FullDisk fullDisk(rlim_t(std::min(double(size - 1), fractionWritten * double(size))));
    QVERIFY(fullDisk.isActive());
    written = window.saveSession(sessionFile);
  }
  QVERIFY(!written);
  QCOMPARE(reported.count(), 1);
  const QString message = reported[0][0].toString();
  QVERIFY(message.contains(sessionFile));
  // A write beyond a file size limit fails with EFBIG, not with the error of a disk that is really
  // full, so this is the system text that the message has to carry.
  QVERIFY2(message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(message));
  QVERIFY(!window.statusBar()->currentMessage().contains("Saved"));
  QCOMPARE(fileText(sessionFile), before);
  // No partial or temporary file may stay behind beside the session.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"s.dovrel-session"}));
}

// A session far larger than any the host writes, held on a sparse file so that it costs no disk.
void TestSession::oversizedSessionIsRefusedUnread() {
  QTemporaryDir dir;
  const QString sessionFile = dir.filePath("huge.dovrel-session");
  {
    QFile file(sessionFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text begins like a genuine session and stops inside a quoted string, so its first bytes
    // alone give no cause to refuse it.
    QVERIFY(file.write("{ \"kind\": string \"dovrel session\", \"graph\": string \"") > 0);
    QVERIFY(file.resize(qint64(3) << 29)); // 1.5 GiB, within what a byte array holds
  }
  MainWindow window;
  dov::setInteractiveMessages(false);
  QSignalSpy reported(&window, &MainWindow::problemReported);
  // Created just before the call, so that what the window itself needed is not counted as growth.
  const PeakMemory memory;
  QVERIFY(!window.openSession(sessionFile));
  // Bounded generously: reading the file would take gigabytes.
  QVERIFY2(memory.growthBytes() < qint64(100) << 20,
           qPrintable(QString::number(memory.growthBytes() >> 20) + " MiB"));
  QCOMPARE(reported.count(), 1);
  const QString message = reported[0][0].toString();
  QVERIFY2(message.contains(sessionFile) && message.contains("too large"), qPrintable(message));
}

// The graph save goes through the same writer checks; the window must show their result.
void TestSession::failedGraphSaveIsReportedWithItsCause() {
  QTemporaryDir dir;
  const QString graphFile = dir.filePath("cities.graphml");
  QVERIFY(QFile::copy(cities, graphFile));
  const QString before = fileText(graphFile);
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(graphFile));
  // Removes what opening the graph may have shown, so that the check for "Saved" below concerns
  // this save only.
  window.statusBar()->clearMessage();
  QSignalSpy reported(&window, &MainWindow::problemReported);
  bool saved = true;
  {
    // The size counts UTF-16 units, of which a text never has more than it has UTF-8 bytes, so
    // half of it is well below the length of the file.
    const FullDisk fullDisk(rlim_t(before.size() / 2));
    QVERIFY(fullDisk.isActive());
    saved = window.saveGraph(graphFile);
  }
  QVERIFY(!saved);
  QCOMPARE(reported.count(), 1);
  const QString message = reported[0][0].toString();
  QVERIFY2(message.contains(graphFile) &&
               message.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
           qPrintable(message));
  QVERIFY(!window.statusBar()->currentMessage().contains("Saved"));
  QCOMPARE(fileText(graphFile), before);
}

// On the disk ":" is an ordinary first character; Qt would take such a name for a resource.
void TestSession::graphNamedWithALeadingColonIsFoundBesideTheSession() {
  QTemporaryDir top;
  QVERIFY(QDir(top.path()).mkdir("work"));
  Session saved;
  // The full path is an ordinary one. Only the name relative to the session's folder begins with
  // the colon.
  saved.graphFile = top.path() + "/work/:cities.graphml";
  QVERIFY(QFile::copy(cities, saved.graphFile));
  QString error;
  QVERIFY2(saved.save(top.filePath("work/s.dovrel-session"), &error), qPrintable(error));
  // Moved, so that only the path beside the session leads to the graph.
  QVERIFY(QDir(top.path()).rename("work", "moved"));
  Session read;
  QStringList problems;
  QVERIFY2(Session::load(top.filePath("moved/s.dovrel-session"), read, &error, &problems),
           qPrintable(error));
  QCOMPARE(read.graphFile, top.path() + "/moved/:cities.graphml");
}

void TestSession::malformedSessionsAreRefusedWithAReason_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("reason");
  QTest::newRow("no record") << "graph = cities.graphml" << "line 1, column 1: ";
  // The third line has 17 characters, so the place just behind its end, where the string is
  // missing, is column 18 counted from 1.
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
  dov::setInteractiveMessages(false);
  // A graph is opened first, so that a refused session can be seen to leave it alone.
  QVERIFY(window.openGraph(cities));
  QSignalSpy reported(&window, &MainWindow::problemReported);
  QVERIFY(!window.openSession(sessionFile));
  QVERIFY(!reported.isEmpty());
  // More than one problem may be reported; the last one has to give the reason.
  const QString message = reported.last()[0].toString();
  QVERIFY2(message.contains(reason), qPrintable(message));
  // The graph that was open stays open.
  QCOMPARE(window.graphPath(), cities);
}

void TestSession::whatCanBeRestoredIsRestored() {
  QTemporaryDir dir;
  const QString sessionFile = dir.filePath("partly.dovrel-session");
  // Views 1 and 3 cannot be opened: one has an unknown name, the other is no record. Views 2 and 4
  // open, but the state of view 4 is a string, so it starts without one.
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
  dov::setInteractiveMessages(false);
  QSignalSpy reported(&window, &MainWindow::problemReported);
  QVERIFY(window.openSession(sessionFile));
  QCOMPARE(window.openViews().size(), std::size_t(2));
  double zoom = 0;
  QVERIFY(fake(window.openViews()[0].get())->restored().get("zoom", zoom));
  QCOMPARE(zoom, 3.0);
  QVERIFY(fake(window.openViews()[1].get())->restored().empty());
  // The stored 1 leads to the first view that opened. It is therefore no index from 0 into the
  // opened views, which would give the second.
  QCOMPARE(window.currentView(), window.openViews()[0].get());
  QStringList messages;
  for (const QList<QVariant> &arguments : reported)
    messages << arguments[0].toString();
  // The messages are joined because their order does not matter here, only that each problem is
  // named.
  const QString all = messages.join('\n');
  QVERIFY2(all.contains("No view named \"Nothing\" exists"), qPrintable(all));
  QVERIFY2(all.contains("\"view 3\" names no view"), qPrintable(all));
  QVERIFY2(all.contains("state of the view \"Fake View\" is not a record"), qPrintable(all));
  // Only the unknown view is counted; "view 3" has a message of its own and is not included.
  QVERIFY2(all.contains("1 view(s) of the session could not be opened"), qPrintable(all));
}

// QTEST_MAIN creates the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestSession)
#include "tst_session.moc"
