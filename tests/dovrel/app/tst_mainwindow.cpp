#include "dovrel/app/MainWindow.h"
#include "dovrel/core/Graph.h"

#include <QtTest>

class TestMainWindow : public QObject {
  Q_OBJECT
private slots:
  void graphThatFailsToOpenKeepsTheOpenOne();
  void unknownViewIsRefused();
};

void TestMainWindow::graphThatFailsToOpenKeepsTheOpenOne() {
  MainWindow window;
  window.setInteractive(false);
  QVERIFY(window.openGraph(DOV_SOURCE_DIR "/tests/dovrel/app/data/cities.graphml"));
  dov::Graph *opened = window.graph();
  QVERIFY(opened);
  QCOMPARE(opened->numberOfNodes(), 3u);
  QCOMPARE(opened->numberOfEdges(), 2u);
  QVERIFY(!window.openGraph(DOV_SOURCE_DIR "/tests/dovrel/app/data/truncated.graphml"));
  QCOMPARE(window.graph(), opened);
  QVERIFY(window.windowTitle().startsWith("cities.graphml"));
}

void TestMainWindow::unknownViewIsRefused() {
  MainWindow window;
  window.setInteractive(false);
  QVERIFY(!window.openView("Geo View (Zelvane Maps)"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
