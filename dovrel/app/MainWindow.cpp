/*
 * Runs the window around one graph and the views open on it. openGraph() reads a file, moves the
 * views over and makes the graph current; openView() and closeView() keep the list of views, the
 * tabs and the settings stack together, and showCurrentView() fits the tool bar, settings and menu
 * to the current tab. The change watcher decides whether the user is asked before the graph is
 * replaced or the window closed. A session is saved as the graph's path plus the state of each
 * view, and restored through openGraph() and openView().
 */
#include "dovrel/app/MainWindow.h"

#include "dovrel/app/GraphChangeWatcher.h"
#include "dovrel/app/GraphFileOpener.h"
#include "dovrel/app/GraphSummary.h"
#include "dovrel/app/InteractorSet.h"
#include "dovrel/app/OpenView.h"
#include "dovrel/app/PluginListPanel.h"
#include "dovrel/app/Session.h"
#include "dovrel/app/ViewSettingsPanel.h"
#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphMLWriter.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/UserMessages.h"
#include "dovrel/gui/View.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <cstdio>

namespace {

const char *const viewCategory = "View";
const char *const geographicViewName = "Geo View (Zelvane Maps)";
const char *const plainViewName = "Graph Drawing";

QString sessionFilter() { return MainWindow::tr("Sessions (*.dovrel-session);;All files (*)"); }

// A question whose text, quoting file names, is plain text.
QMessageBox::StandardButton ask(QWidget *parent, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton preferred) {
  QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(preferred);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool viewExists(const QString &name) {
  const std::vector<std::string> views =
      dov::PluginLister::instance()->availablePlugins(viewCategory);
  return std::find(views.begin(), views.end(), name.toStdString()) != views.end();
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), summary(new GraphSummary(this)), pluginList(new PluginListPanel(this)),
      tabs(new QTabWidget(this)), pluginsDock(new QDockWidget(tr("Plug-ins"), this)),
      settingsDock(new QDockWidget(tr("View Settings"), this)),
      settingsStack(new QStackedWidget(this)), tools(new QToolBar(tr("Tools"), this)),
      viewMenu(nullptr), changes(new GraphChangeWatcher(this)) {
  setWindowTitle(tr("Dovrel"));
  tabs->setDocumentMode(true);
  tabs->setTabsClosable(true);
  // The summary goes in before currentChanged is connected: adding the first tab emits that
  // signal, and showCurrentView() uses menu actions that createMenus() has yet to make.
  tabs->addTab(summary, tr("Graph"));
  // The summary cannot be closed. Which side holds the close button depends on the style, so both
  // are cleared.
  tabs->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
  tabs->tabBar()->setTabButton(0, QTabBar::LeftSide, nullptr);
  setCentralWidget(tabs);
  connect(tabs, &QTabWidget::currentChanged, this, [this] { showCurrentView(); });
  connect(tabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
    // The tab index is matched through the page, as the summary's tab makes positions in tabs and
    // in views differ: the tab at index 1 may belong to views[0].
    for (const std::unique_ptr<OpenView> &view : views)
      if (tabs->indexOf(view->page()) == index)
        return closeView(view.get());
  });

  const auto dockFeatures = QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
  pluginsDock->setObjectName(QStringLiteral("pluginsDock"));
  pluginsDock->setWidget(pluginList);
  pluginsDock->setFeatures(dockFeatures);
  addDockWidget(Qt::LeftDockWidgetArea, pluginsDock);
  auto *noSettings = new QLabel(tr("Open a view to see its settings here."), settingsStack);
  noSettings->setAlignment(Qt::AlignCenter);
  noSettings->setWordWrap(true);
  // This label has to be the first page: showCurrentView() shows index 0 when no view is current.
  settingsStack->addWidget(noSettings);
  settingsDock->setObjectName(QStringLiteral("settingsDock"));
  settingsDock->setWidget(settingsStack);
  settingsDock->setFeatures(dockFeatures);
  addDockWidget(Qt::LeftDockWidgetArea, settingsDock);
  tabifyDockWidget(pluginsDock, settingsDock);
  pluginsDock->raise();
  resizeDocks({pluginsDock}, {380}, Qt::Horizontal);

  tools->setObjectName(QStringLiteral("toolsToolBar"));
  tools->setIconSize(QSize(24, 24));
  addToolBar(Qt::TopToolBarArea, tools);
  connect(changes, &GraphChangeWatcher::modifiedChanged, this, &MainWindow::setWindowModified);

  createMenus();
  showCurrentView();
  resize(1280, 800);
  statusBar()->showMessage(tr("Ready"));
}

MainWindow::~MainWindow() {
  // Views and watcher let go of the graph while it still exists; the watcher is a child object,
  // destroyed after the members, so it would otherwise outlive the graph it observes.
  closeAllViews();
  changes->watch(nullptr);
}

void MainWindow::createMenus() {
  QMenu *file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Open…"), this, &MainWindow::chooseGraphFile)
      ->setShortcut(QKeySequence::Open);
  file->addAction(tr("Save Graph &As…"), this, &MainWindow::chooseGraphFileToSave)
      ->setShortcut(QKeySequence::SaveAs);
  file->addSeparator();
  file->addAction(tr("Open &Session…"), this, &MainWindow::chooseSessionFileToOpen);
  file->addAction(tr("Save Se&ssion…"), this, &MainWindow::chooseSessionFileToSave);
  file->addSeparator();
  file->addAction(tr("&Quit"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);

  viewMenu = menuBar()->addMenu(tr("&View"));
  // Owned by the window and not by the menu, so that viewMenu->clear() takes the action out
  // without deleting it and fillViewMenu() can add it again.
  centerViewAction = new QAction(tr("&Center View"), this);
  connect(centerViewAction, &QAction::triggered, this, [this] {
    if (OpenView *view = currentView())
      view->view()->centerView();
  });
  closeViewAction = new QAction(tr("C&lose View"), this);
  closeViewAction->setShortcut(QKeySequence::Close);
  connect(closeViewAction, &QAction::triggered, this, [this] {
    if (OpenView *view = currentView())
      closeView(view);
  });
  fillViewMenu();
}

// Called again by showPlugins() and openGraph(), since the entries come from the loaded plug-ins
// and are enabled only while a graph is open.
void MainWindow::fillViewMenu() {
  viewMenu->clear();
  const std::vector<std::string> names =
      dov::PluginLister::instance()->availablePlugins(viewCategory);
  for (const std::string &name : names) {
    const QString viewName = QString::fromStdString(name);
    QAction *open = viewMenu->addAction(viewName, this, [this, viewName] { openView(viewName); });
    open->setEnabled(currentGraph != nullptr);
  }
  if (names.empty())
    viewMenu->addAction(tr("No view plug-in is loaded"))->setEnabled(false);
  viewMenu->addSeparator();
  viewMenu->addAction(centerViewAction);
  viewMenu->addAction(closeViewAction);
}

void MainWindow::reportProblem(const QString &title, const QString &text) {
  // The standard error and the signal get the text in every run, while the status bar shows just
  // the title.
  std::fprintf(stderr, "dovrel: %s\n", qPrintable(text));
  statusBar()->showMessage(title);
  emit problemReported(text);
  if (dov::interactiveMessages())
    dov::showUserMessage(dov::MessageKind::Warning, title, text, this);
}

void MainWindow::showPlugins(const std::vector<dov::PluginError> &failures,
                             const QStringList &folders) {
  const dov::PluginLister *lister = dov::PluginLister::instance();
  std::vector<dov::PluginInformation> plugins;
  for (const std::string &name : lister->availablePlugins())
    plugins.push_back(*lister->pluginInformation(name));
  pluginList->showPlugins(plugins, failures, folders);
  fillViewMenu();
  if (failures.empty())
    return;
  QStringList lines;
  for (const dov::PluginError &failure : failures) {
    const QString file = failure.file.empty() ? tr("a plug-in built into the program")
                                              : QString::fromStdString(failure.file);
    const QString line = tr("%1: %2").arg(file, QString::fromStdString(failure.reason));
    std::fprintf(stderr, "dovrel: plug-in library %s\n", qPrintable(line));
    lines << line;
  }
  const QString title = failures.size() == 1
                            ? tr("A plug-in could not be loaded")
                            : tr("%1 plug-ins could not be loaded").arg(failures.size());
  statusBar()->showMessage(title);
  // All failures share one box, their lines separated by a blank line; two failures give the title
  // "2 plug-ins could not be loaded".
  if (dov::interactiveMessages())
    dov::showUserMessage(dov::MessageKind::Warning, tr("Plug-ins"),
                         title + QStringLiteral(".\n\n") + lines.join(QStringLiteral("\n\n")),
                         this);
}

QString MainWindow::defaultViewName() {
  // The order is the preference; with neither view loaded the result is a null string.
  for (const char *name : {geographicViewName, plainViewName})
    if (viewExists(name))
      return name;
  return QString();
}

bool MainWindow::isGraphModified() const { return changes->isModified(); }

void MainWindow::updateTitle() {
  // Qt replaces [*] by an asterisk while the window is marked modified: roads.graphml shows as
  // "roads.graphml* - Dovrel" after an edit, and without the asterisk after a save.
  setWindowTitle(currentPath.isEmpty()
                     ? tr("Dovrel")
                     : tr("%1[*] - Dovrel").arg(QFileInfo(currentPath).fileName()));
  setWindowModified(changes->isModified());
}

bool MainWindow::mayReplaceGraph() {
  // A run without interactive messages has nobody to answer, so the changes are let go without a
  // question.
  if (!currentGraph || !changes->isModified() || !dov::interactiveMessages())
    return true;
  const auto answer = ask(
      this, tr("Unsaved changes"),
      tr("The graph %1 has changed since it was opened or saved. Save the changes?")
          .arg(QFileInfo(currentPath).fileName()),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  // Cancelling the file dialog or failing to write counts as a refusal, so the changed graph
  // stays.
  if (answer == QMessageBox::Save)
    return chooseGraphFileToSave();
  return answer == QMessageBox::Discard;
}

void MainWindow::closeEvent(QCloseEvent *event) {
  if (!mayReplaceGraph()) {
    event->ignore();
    return;
  }
  closeAllViews();
  event->accept();
}

void MainWindow::chooseGraphFile() {
  const QString start = currentPath.isEmpty() ? QString() : QFileInfo(currentPath).absolutePath();
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Open Graph"), start,
      tr("Graph files (*.graphml *.xml *.csv);;GraphML files (*.graphml *.xml);;CSV tables "
         "(*.csv);;All files (*)"));
  if (!path.isEmpty())
    openGraph(path);
}

bool MainWindow::openGraph(const QString &path) {
  if (!mayReplaceGraph())
    return false;
  statusBar()->showMessage(tr("Opening %1…").arg(path));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  dov::GraphFileError error;
  std::unique_ptr<dov::Graph> opened = GraphFileOpener::open(path, this, &error);
  QApplication::restoreOverrideCursor();
  if (!opened) {
    // Cancelling was the user's own wish, so it is noted in the status bar and not reported as a
    // problem.
    if (error.cancelled) {
      statusBar()->showMessage(tr("Opening %1 was cancelled").arg(path));
      return false;
    }
    const QString text = QString::fromStdString(error.text());
    // The graph that was open stays open.
    if (!currentGraph)
      summary->showFailure(path, text);
    reportProblem(tr("Could not open %1").arg(QFileInfo(path).fileName()), text);
    return false;
  }
  // The views move to the new graph before the old one goes.
  changes->setIgnoring(true);
  // The old graph is still watched during this loop, hence the ignoring; opened holds the new one
  // until the views have been switched.
  for (const std::unique_ptr<OpenView> &view : views)
    view->view()->setGraph(opened.get());
  changes->setIgnoring(false);
  // The watcher leaves the old graph before the next line destroys it, and takes up the new one
  // afterwards, starting as unmodified.
  changes->watch(nullptr);
  currentGraph = std::move(opened);
  // Kept absolute, since it becomes the graph path of a session and gives later file dialogs their
  // start folder.
  currentPath = QFileInfo(path).absoluteFilePath();
  changes->watch(currentGraph.get());
  summary->showGraph(*currentGraph, path);
  updateTitle();
  fillViewMenu();
  statusBar()->showMessage(tr("Opened %1").arg(path));
  return true;
}

bool MainWindow::chooseGraphFileToSave() {
  if (!currentGraph)
    return false;
  const QFileInfo current(currentPath);
  // completeBaseName() drops just the last suffix: /data/roads.v2.csv suggests
  // /data/roads.v2.graphml.
  const QString suggested = current.absolutePath() + '/' + current.completeBaseName() +
                            QStringLiteral(".graphml");
  QString path = QFileDialog::getSaveFileName(this, tr("Save Graph As"), suggested,
                                              tr("GraphML files (*.graphml)"));
  if (path.isEmpty())
    return false;
  // A bare name such as roads becomes roads.graphml; a name with a suffix, even roads.v2, is kept
  // as typed.
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".graphml");
  return saveGraph(path);
}

bool MainWindow::saveGraph(const QString &path) {
  if (!currentGraph)
    return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  dov::GraphFileError error;
  const bool saved = dov::writeGraphML(*currentGraph, path.toStdString(), &error);
  QApplication::restoreOverrideCursor();
  if (!saved) {
    reportProblem(tr("Could not save %1").arg(QFileInfo(path).fileName()),
                  QString::fromStdString(error.text()));
    return false;
  }
  // Reached on success only: after a failed write the path and the modified state stay as they
  // were.
  currentPath = QFileInfo(path).absoluteFilePath();
  changes->setModified(false);
  summary->showGraph(*currentGraph, currentPath);
  updateTitle();
  statusBar()->showMessage(tr("Saved %1").arg(path));
  return true;
}

OpenView *MainWindow::openView(const QString &name, const dov::DataSet &state) {
  if (!viewExists(name)) {
    QStringList known;
    for (const std::string &view :
         dov::PluginLister::instance()->availablePlugins(viewCategory))
      known << QStringLiteral("\"%1\"").arg(QString::fromStdString(view));
    reportProblem(tr("No such view"),
                  known.isEmpty()
                      ? tr("No view named \"%1\" exists: no view plug-in is loaded.").arg(name)
                      : tr("No view named \"%1\" exists; the loaded views are %2.")
                            .arg(name, known.join(QStringLiteral(", "))));
    return nullptr;
  }
  if (!currentGraph) {
    reportProblem(tr("No graph is open"),
                  tr("Open a graph before the view \"%1\".").arg(name));
    return nullptr;
  }
  statusBar()->showMessage(tr("Opening the view \"%1\"…").arg(name));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString error;
  std::unique_ptr<OpenView> opened = OpenView::create(name, &error);
  if (!opened) {
    QApplication::restoreOverrideCursor();
    reportProblem(tr("Could not open the view"), error);
    return nullptr;
  }
  OpenView *view = opened.get();
  // The view joins the list and the settings stack before its tab is made current, because that
  // change runs showCurrentView(), which looks it up in both.
  views.push_back(std::move(opened));
  settingsStack->addWidget(view->settings());
  // Shown at its size before it meets the graph; what it changes while it sets itself up (node
  // positions, say) is no edit of the user's.
  tabs->setCurrentIndex(tabs->addTab(view->page(), name));
  settingsDock->raise();
  changes->setIgnoring(true);
  view->start(currentGraph.get(), state);
  changes->setIgnoring(false);
  // The tab change above ran this before start(), so the tools and settings are brought up to date
  // now that the view has its graph.
  showCurrentView();
  QApplication::restoreOverrideCursor();
  statusBar()->showMessage(tr("Opened the view \"%1\"").arg(name));
  return view;
}

void MainWindow::closeView(OpenView *view) {
  // The pointer is just compared, so null or a view not in the list is ignored.
  auto found = std::find_if(views.begin(), views.end(),
                            [view](const std::unique_ptr<OpenView> &v) { return v.get() == view; });
  if (found == views.end())
    return;
  // Taken out of the list before it is destroyed, so that a tab change during its destruction
  // cannot make currentView() return it. The tool bar is emptied first, as its actions come from
  // the view's tools.
  std::unique_ptr<OpenView> closing = std::move(*found);
  views.erase(found);
  tools->clear();
  closing.reset();
  showCurrentView();
}

void MainWindow::closeAllViews() {
  while (!views.empty())
    closeView(views.back().get());
}

OpenView *MainWindow::currentView() const {
  // The page is tested for null as well: currentWidget() is null without tabs and would otherwise
  // match a view that has no page.
  for (const std::unique_ptr<OpenView> &view : views)
    if (view->page() && view->page() == tabs->currentWidget())
      return view.get();
  return nullptr;
}

void MainWindow::setCurrentView(OpenView *view) {
  tabs->setCurrentWidget(view ? view->page() : summary);
}

void MainWindow::showCurrentView() {
  OpenView *view = currentView();
  // Takes the former view's tools off the bar; a view without tools leaves it empty, and the bar
  // is then hidden.
  tools->clear();
  if (view && view->tools())
    tools->addActions(view->tools()->actions());
  tools->setVisible(!tools->actions().isEmpty());
  settingsStack->setCurrentIndex(view ? settingsStack->indexOf(view->settings()) : 0);
  centerViewAction->setEnabled(view != nullptr);
  closeViewAction->setEnabled(view != nullptr);
}

bool MainWindow::saveSession(const QString &path) {
  if (!currentGraph) {
    reportProblem(tr("No graph is open"), tr("Open a graph before saving a session."));
    return false;
  }
  Session session;
  // Just the path is recorded, not the graph: edits not yet written to the file are not part of
  // the session.
  session.graphFile = currentPath;
  OpenView *shown = currentView();
  for (const std::unique_ptr<OpenView> &view : views) {
    // Taken before the view is appended, so the size is its index: with two views already stored,
    // the current one gets 2. On the summary tab no view matches and the field keeps its initial
    // value.
    if (view.get() == shown)
      session.currentView = int(session.views.size());
    session.views.push_back({view->name(), view->view()->state()});
  }
  QString error;
  if (!session.save(path, &error)) {
    reportProblem(tr("Could not save the session"), error);
    return false;
  }
  statusBar()->showMessage(tr("Saved the session %1").arg(path));
  return true;
}

bool MainWindow::openSession(const QString &path) {
  Session session;
  QString error;
  QStringList problems;
  if (!Session::load(path, session, &error, &problems)) {
    reportProblem(tr("Could not open the session"), error);
    return false;
  }
  if (!openGraph(session.graphFile)) {
    reportProblem(tr("Could not open the session"),
                  tr("The session %1 needs the graph %2, which could not be opened.")
                      .arg(path, session.graphFile));
    return false;
  }
  // Waits until the graph is open, so a session whose graph fails leaves the present graph and
  // views in place.
  closeAllViews();
  // Each view reports its own failure; the others open all the same.
  std::vector<OpenView *> restored;
  // A failed view leaves a null in its place, keeping indexes aligned with the session: if the
  // second of three fails, currentView 2 still means the third. A null at that index selects the
  // summary.
  for (const Session::OpenView &saved : session.views)
    restored.push_back(openView(saved.name, saved.state));
  if (session.currentView >= 0)
    setCurrentView(restored[std::size_t(session.currentView)]);
  const long failed = std::count(restored.begin(), restored.end(), nullptr);
  if (failed > 0)
    problems << tr("%n view(s) of the session could not be opened.", nullptr, int(failed));
  // The problems from load() and the count of failed views are joined into one report; the session
  // still counts as opened.
  if (!problems.isEmpty())
    reportProblem(tr("The session was not restored in full"),
                  tr("%1: %2").arg(path, problems.join(QLatin1Char(' '))));
  else
    statusBar()->showMessage(tr("Opened the session %1").arg(path));
  return true;
}

void MainWindow::chooseSessionFileToOpen() {
  const QString path = QFileDialog::getOpenFileName(this, tr("Open Session"), QString(),
                                                    sessionFilter());
  if (!path.isEmpty())
    openSession(path);
}

void MainWindow::chooseSessionFileToSave() {
  if (!currentGraph) {
    reportProblem(tr("No graph is open"), tr("Open a graph before saving a session."));
    return;
  }
  if (changes->isModified() && dov::interactiveMessages()) {
    const auto answer = ask(
        this, tr("Unsaved changes"),
        tr("A session refers to the graph file as it is on disk, and the graph has changed. "
           "Save the graph first?"),
        QMessageBox::Save | QMessageBox::Ignore | QMessageBox::Cancel, QMessageBox::Save);
    // Ignore goes on with the file as it is; Cancel, or a save that did not happen, ends here.
    if (answer == QMessageBox::Cancel ||
        (answer == QMessageBox::Save && !chooseGraphFileToSave()))
      return;
  }
  // Read after the question above, since saving may have given the graph a new path.
  const QFileInfo graphFile(currentPath);
  QString path = QFileDialog::getSaveFileName(
      this, tr("Save Session"),
      graphFile.absolutePath() + '/' + graphFile.completeBaseName() + ".dovrel-session",
      sessionFilter());
  if (path.isEmpty())
    return;
  if (QFileInfo(path).suffix().isEmpty())
    path += QStringLiteral(".dovrel-session");
  saveSession(path);
}
