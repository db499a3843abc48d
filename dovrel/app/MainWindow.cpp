#include "dovrel/app/MainWindow.h"

#include "dovrel/app/GraphFileOpener.h"
#include "dovrel/app/GraphSummary.h"
#include "dovrel/app/PluginListPanel.h"
#include "dovrel/core/Graph.h"
#include "dovrel/core/plugin/PluginLister.h"

#include <QApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

#include <algorithm>
#include <cstdio>

namespace {

const char *const viewCategory = "View";

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), summary(new GraphSummary(this)), pluginList(new PluginListPanel(this)) {
  setWindowTitle(tr("Dovrel"));
  setCentralWidget(summary);
  auto *dock = new QDockWidget(tr("Plug-ins"), this);
  dock->setObjectName(QStringLiteral("pluginsDock"));
  dock->setWidget(pluginList);
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
  resizeDocks({dock}, {420}, Qt::Horizontal);
  createMenus();
  resize(1200, 760);
  statusBar()->showMessage(tr("Ready"));
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenus() {
  QMenu *file = menuBar()->addMenu(tr("&File"));
  QAction *open = file->addAction(tr("&Open…"), this, &MainWindow::chooseGraphFile);
  open->setShortcut(QKeySequence::Open);
  file->addSeparator();
  QAction *quit = file->addAction(tr("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);
}

void MainWindow::setInteractive(bool value) { interactive = value; }

void MainWindow::reportProblem(const QString &title, const QString &text) {
  std::fprintf(stderr, "dovrel: %s\n", qPrintable(text));
  statusBar()->showMessage(title);
  if (interactive)
    QMessageBox::warning(this, title, text);
}

void MainWindow::showPlugins(const std::vector<dov::PluginError> &failures,
                             const QStringList &folders) {
  const dov::PluginLister *lister = dov::PluginLister::instance();
  std::vector<dov::PluginInformation> plugins;
  for (const std::string &name : lister->availablePlugins())
    plugins.push_back(*lister->pluginInformation(name));
  pluginList->showPlugins(plugins, failures, folders);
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
  if (interactive) {
    QMessageBox box(QMessageBox::Warning, tr("Plug-ins"), title + '.', QMessageBox::Ok, this);
    box.setInformativeText(lines.join(QStringLiteral("\n\n")));
    box.exec();
  }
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
  statusBar()->showMessage(tr("Opening %1…").arg(path));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  dov::GraphFileError error;
  std::unique_ptr<dov::Graph> opened = GraphFileOpener::open(path, this, &error);
  QApplication::restoreOverrideCursor();
  if (!opened) {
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
  currentGraph = std::move(opened);
  currentPath = path;
  summary->showGraph(*currentGraph, path);
  setWindowTitle(tr("%1 - Dovrel").arg(QFileInfo(path).fileName()));
  statusBar()->showMessage(tr("Opened %1").arg(path));
  return true;
}

bool MainWindow::openView(const QString &name) {
  const std::vector<std::string> views =
      dov::PluginLister::instance()->availablePlugins(viewCategory);
  if (std::find(views.begin(), views.end(), name.toStdString()) == views.end()) {
    QStringList known;
    for (const std::string &view : views)
      known << QStringLiteral("\"%1\"").arg(QString::fromStdString(view));
    reportProblem(tr("No such view"),
                  known.isEmpty()
                      ? tr("No view named \"%1\" exists: no view plug-in is loaded.").arg(name)
                      : tr("No view named \"%1\" exists; the loaded views are %2.")
                            .arg(name, known.join(QStringLiteral(", "))));
    return false;
  }
  pluginList->selectPlugin(name);
  statusBar()->showMessage(tr("View \"%1\" is loaded").arg(name));
  return true;
}
