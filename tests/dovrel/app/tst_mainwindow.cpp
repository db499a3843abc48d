/*
 * Drives a real MainWindow with the fake view and tools and checks what it does with graphs,
 * views, tools and closing. Most checks compare the shared log with an exact list, so an extra,
 * missing or reordered call fails the test. Tests clear the log after their preparations when only
 * a later step matters. Those that expect a dialog or menu set a timer beforehand to answer it
 * from inside its event loop.
 */
#include "fakes/FakeLog.h"
#include "fakes/FakeView.h"

#include "dovrel/app/InteractorSet.h"
#include "dovrel/app/MainWindow.h"
#include "dovrel/app/OpenView.h"
#include "dovrel/app/ViewSettingsPanel.h"
#include "dovrel/core/Graph.h"
#include "dovrel/gui/InteractorComposite.h"
#include "dovrel/gui/UserMessages.h"

#include <QAction>
#include <QGraphicsView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

namespace {

const QString cities = DOV_SOURCE_DIR "/tests/dovrel/app/data/cities.graphml";

// Keeps the order of the tool set, which is what the priority test compares.
QStringList toolNames(const OpenView &view) {
  QStringList names;
  for (dov::Interactor *tool : view.tools()->interactors())
    names << QString::fromStdString(tool->name());
  return names;
}

// Gives null for a name the view has no tool for, as with a tool that is not compatible.
dov::Interactor *tool(const OpenView &view, const std::string &name) {
  for (dov::Interactor *tool : view.tools()->interactors())
    if (tool->name() == name)
      return tool;
  return nullptr;
}

// Tells when the observed graph is deleted.
struct DeletionSpy : dov::Observer {
  bool deleted = false;
  void treatEvents(const std::vector<dov::Event> &events) override {
    // Once set the flag stays set, whatever events follow.
    for (const dov::Event &event : events)
      deleted = deleted || event.type == dov::Event::Type::Deleted;
  }
};

QObject *installedOn(dov::Interactor *tool) {
  // The cast is unchecked, so this is only for tools built on InteractorComposite, as the fake
  // ones are.
  return static_cast<dov::InteractorComposite *>(tool)->installedOn();
}

// Right-clicks the viewport as a user does (the press, then the context menu request) and
// returns the texts of the menu that opened, closing it; empty when none opened.
QStringList rightClick(QWidget *viewport, const QPoint &at) {
  QStringList shown;
  // Set before the click because an open menu may run its own event loop and hold up the lines
  // below; the timer still fires in there and closes it.
  QTimer::singleShot(200, [&shown] {
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
      for (QAction *action : menu->actions())
        shown << action->text();
      menu->close();
    }
  });
  // Sent to the window and not to the viewport, so that Qt finds the widget under the point and
  // makes the context menu request itself.
  QTest::mousePress(viewport->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                    viewport->mapTo(viewport->window(), at));
  QTest::mouseRelease(viewport->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      viewport->mapTo(viewport->window(), at));
  // Longer than the timer's 200 ms, so the lambda has run before `shown`, which it holds by
  // reference, goes away.
  QTest::qWait(300);
  return shown;
}

} // namespace

class TestMainWindow : public QObject {
  Q_OBJECT
private slots:
  // Qt Test runs this before each test. It drops what the previous test's window logged while
  // being destroyed, and turns messages back on after tests that switched them off.
  void init() {
    fakeLog().clear();
    dov::setInteractiveMessages(true);
  }
  void graphThatFailsToOpenKeepsTheOpenOne();
  void unknownViewIsRefused();
  void viewNeedsAGraph();
  void viewIsSetUpBeforeItMeetsGraphAndState();
  void toolsAreTheCompatibleOnesByPriority();
  void choosingAToolInstallsItThroughTheView();
  void contextMenuUnlessTheToolTakesTheClick();
  void closingReleasesToolBeforeWidgetAndViewLast();
  void viewsMoveToANewGraph();
  void editsMarkTheGraphModifiedUntilSaved();
  void closingAChangedGraphAsksFirst();
};

void TestMainWindow::graphThatFailsToOpenKeepsTheOpenOne() {
  MainWindow window;
  // Problems are then reported without a box that would wait for an answer.
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  dov::Graph *opened = window.graph();
  QVERIFY(opened);
  QCOMPARE(opened->numberOfNodes(), 3u);
  QCOMPARE(opened->numberOfEdges(), 2u);
  QVERIFY(!window.openGraph(DOV_SOURCE_DIR "/tests/dovrel/app/data/truncated.graphml"));
  // The same object, not merely an equal graph: the failed file must not have replaced or reloaded
  // it.
  QCOMPARE(window.graph(), opened);
  QVERIFY(window.windowTitle().startsWith("cities.graphml"));
}

void TestMainWindow::unknownViewIsRefused() {
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  QSignalSpy reported(&window, &MainWindow::problemReported);
  QVERIFY(!window.openView("Nothing"));
  QCOMPARE(reported.count(), 1);
  // The message names the views that do exist, so the user can correct the name.
  QVERIFY(reported[0][0].toString().contains("\"Fake View\""));
  QVERIFY(window.openViews().empty());
}

void TestMainWindow::viewNeedsAGraph() {
  MainWindow window;
  dov::setInteractiveMessages(false);
  QSignalSpy reported(&window, &MainWindow::problemReported);
  QVERIFY(!window.openView(FakeView::viewName));
  QVERIFY(reported[0][0].toString().contains("Open a graph"));
  // An empty log shows that no view was set up, and none was made and deleted again either.
  QVERIFY(fakeLog().isEmpty());
}

void TestMainWindow::viewIsSetUpBeforeItMeetsGraphAndState() {
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  dov::DataSet state;
  state.set("zoom", 2.5);
  OpenView *opened = window.openView(FakeView::viewName, state);
  QVERIFY(opened);
  // The first tool is installed again once the host has learnt which widget the view installs
  // tools on, so that the host sees only the presses the tool passes on.
  QCOMPARE(fakeLog(), QStringList({"setupUi", "graph", "setState", "current FakeHigh",
                                   "FakeHigh uninstalled", "current FakeHigh", "draw"}));
  // Opened under the fake view's name, so the cast holds.
  auto *view = static_cast<FakeView *>(opened->view());
  QCOMPARE(view->restored(), state);
  QCOMPARE(view->graph(), window.graph());
  // In the centre, current; its settings as tabs titled by window title, else object name.
  QCOMPARE(window.currentView(), opened);
  QVERIFY(window.isAncestorOf(view->graphicsView()));
  QTabWidget *tabs = opened->settings()->tabs();
  QCOMPARE(tabs->count(), 2);
  QCOMPARE(tabs->tabText(0), QString("Colours"));
  QCOMPARE(tabs->tabText(1), QString("layers"));
  opened->settings()->applyButton()->click();
  // The button has to reach the view itself, not just the panel.
  QCOMPARE(fakeLog().last(), QString("applySettings"));
}

void TestMainWindow::toolsAreTheCompatibleOnesByPriority() {
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  OpenView *opened = window.openView(FakeView::viewName);
  QVERIFY(opened);
  // Equal priorities keep their registration order.
  QCOMPARE(toolNames(*opened), QStringList({"FakeHigh", "FakeMid", "FakeMidToo", "FakeLow"}));
  QList<QAction *> shown = window.toolBar()->actions();
  // The tool bar shows the tool set's own actions in the same order, not copies of them.
  QCOMPARE(shown, opened->tools()->actions());
  QCOMPARE(shown.size(), 4);
  for (QAction *action : shown)
    QVERIFY(action->isCheckable() && action->actionGroup() && action->actionGroup()->isExclusive());
  QVERIFY(shown[0]->isChecked());
  QCOMPARE(opened->view()->interactors().size(), 4);
  // Back on the summary, the view's tools leave the tool bar.
  window.setCurrentView(nullptr);
  QVERIFY(window.toolBar()->actions().isEmpty());
}

void TestMainWindow::choosingAToolInstallsItThroughTheView() {
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  OpenView *opened = window.openView(FakeView::viewName);
  auto *view = static_cast<FakeView *>(opened->view());
  dov::Interactor *high = tool(*opened, "FakeHigh");
  dov::Interactor *mid = tool(*opened, "FakeMid");
  // The tool sits on the widget the view chose, not on the viewport the host knows.
  QCOMPARE(installedOn(high), view->innerWidget());
  fakeLog().clear();
  mid->action()->trigger();
  // The old tool is removed before the view hears of the new one, so two tools are never installed
  // at once.
  QCOMPARE(fakeLog(), QStringList({"FakeHigh uninstalled", "current FakeMid"}));
  QCOMPARE(view->currentInteractor(), mid);
  QCOMPARE(installedOn(high), static_cast<QObject *>(nullptr));
  QCOMPARE(installedOn(mid), view->innerWidget());
  // The cursor belongs on the viewport, which the user sees, although the tool is installed on the
  // hidden widget.
  QCOMPARE(view->graphicsView()->viewport()->cursor().shape(), Qt::CrossCursor);
  QVERIFY(mid->action()->isChecked() && !high->action()->isChecked());
}

void TestMainWindow::contextMenuUnlessTheToolTakesTheClick() {
  MainWindow window;
  dov::setInteractiveMessages(false);
  // Clicks go through the window's native handle, so the window has to be on screen first.
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.openGraph(cities));
  OpenView *opened = window.openView(FakeView::viewName);
  QWidget *viewport = opened->view()->graphicsView()->viewport();
  const QPoint at(40, 30);
  // The first tool takes right presses: no menu.
  QCOMPARE(rightClick(viewport, at), QStringList());
  tool(*opened, "FakeMid")->action()->trigger();
  QCOMPARE(rightClick(viewport, at), QStringList({"Fake action"}));
  // The view is given the position in scene coordinates, not in the viewport's pixels.
  const QPointF scene = opened->view()->graphicsView()->mapToScene(at);
  QCOMPARE(static_cast<FakeView *>(opened->view())->lastMenuPosition, scene);
  // Going back to the first tool shows that the menu depends on the tool in use at the time of the
  // click.
  tool(*opened, "FakeHigh")->action()->trigger();
  QCOMPARE(rightClick(viewport, at), QStringList());
}

void TestMainWindow::closingReleasesToolBeforeWidgetAndViewLast() {
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  OpenView *opened = window.openView(FakeView::viewName);
  // Turns null when the widget is deleted, whoever deletes it.
  QPointer<QWidget> colours = opened->view()->configurationWidgets().front();
  fakeLog().clear();
  window.closeView(opened);
  // The tool has to let go while its widget still exists, and the view goes last because it owns
  // the inner widget and the settings widgets.
  QCOMPARE(fakeLog(),
           QStringList({"FakeHigh uninstalled", "current none", "graphics view deleted",
                        "FakeHigh deleted", "FakeMid deleted", "FakeMidToo deleted",
                        "FakeLow deleted", "view deleted"}));
  QVERIFY(!colours); // deleted once, by the view
  QVERIFY(window.openViews().empty());
  QCOMPARE(window.currentView(), static_cast<OpenView *>(nullptr));
}

void TestMainWindow::viewsMoveToANewGraph() {
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  OpenView *opened = window.openView(FakeView::viewName);
  // A new graph could get the old one's address, so comparing pointers would not prove the
  // deletion. The observer does.
  DeletionSpy first;
  window.graph()->addObserver(&first);
  fakeLog().clear();
  QVERIFY(window.openGraph(cities));
  QVERIFY(first.deleted);
  QCOMPARE(opened->view()->graph(), window.graph());
  // The open view is only given the new graph: it is not set up again and does not see a moment
  // without a graph.
  QCOMPARE(fakeLog(), QStringList({"graph"}));
}

void TestMainWindow::editsMarkTheGraphModifiedUntilSaved() {
  QTemporaryDir dir;
  MainWindow window;
  dov::setInteractiveMessages(false);
  QVERIFY(window.openGraph(cities));
  QVERIFY(window.openView(FakeView::viewName));
  QVERIFY(!window.isGraphModified());
  dov::Graph *graph = window.graph();
  // Changing one value of a property is enough to count as an edit.
  graph->getProperty<dov::DoubleProperty>("latitude")->setNodeValue(graph->getOneNode(), 3);
  QVERIFY(window.isGraphModified());
  QVERIFY(window.isWindowModified());
  const QString saved = dir.filePath("saved.graphml");
  QVERIFY(window.saveGraph(saved));
  QVERIFY(!window.isGraphModified());
  QCOMPARE(window.graphPath(), saved);
  // A property added later is watched too.
  dov::DoubleProperty *rank = graph->getProperty<dov::DoubleProperty>("rank");
  // Adding the property is an edit in itself. It is saved at once, so that the next mark can only
  // come from the new value.
  QVERIFY(window.isGraphModified());
  QVERIFY(window.saveGraph(saved));
  rank->setNodeValue(graph->getOneNode(), 4);
  QVERIFY(window.isGraphModified());
  QVERIFY(window.saveGraph(saved));
  QVERIFY(window.openGraph(saved));
  // Reads the value back from the file, which shows that saving wrote the added property too.
  QCOMPARE(window.graph()->getProperty<dov::DoubleProperty>("rank")->getNodeValue(
               window.graph()->getOneNode()),
           4.0);
}

// The one test that leaves messages on, as init() set them, since it needs the question to appear.
void TestMainWindow::closingAChangedGraphAsksFirst() {
  MainWindow window;
  window.show();
  QVERIFY(window.openGraph(cities));
  QVERIFY(window.openView(FakeView::viewName));
  window.graph()->addNode();
  QString asked;
  // Has to be called before close(), which does not return until the box is answered. If no box
  // appears, `asked` stays empty and the check after it fails.
  const auto answer = [&asked](QMessageBox::StandardButton button) {
    QTimer::singleShot(100, [&asked, button] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        asked = box->text();
        box->button(button)->click();
      }
    });
  };
  answer(QMessageBox::Cancel);
  // Cancel refuses the close, and the view has to be still open afterwards.
  QVERIFY(!window.close());
  QVERIFY(asked.contains("cities.graphml has changed"));
  QCOMPARE(window.openViews().size(), std::size_t(1));
  // Emptied so that the text found later proves the question was asked a second time.
  asked.clear();
  answer(QMessageBox::Discard);
  QVERIFY(window.close());
  QVERIFY(!asked.isEmpty());
  QVERIFY(window.openViews().empty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
