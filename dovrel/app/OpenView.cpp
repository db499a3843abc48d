/*
 * Opens a view plug-in with its page, context menu and settings panel, runs it on a graph, and
 * takes it all apart in a fixed order. Creation ends before a graph is given; start then hands
 * over graph and state, builds the tools and draws. A change of tool goes to the context menu
 * first, then to the settings panel. Page and panel are held by guarded pointers, since the
 * widgets they are placed in may delete them first.
 */
#include "dovrel/app/OpenView.h"

#include "dovrel/app/InteractorSet.h"
#include "dovrel/app/ViewContextMenu.h"
#include "dovrel/app/ViewSettingsPanel.h"
#include "dovrel/core/plugin/PluginContext.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/View.h"

#include <QGraphicsView>
#include <QVBoxLayout>

std::unique_ptr<OpenView> OpenView::create(const QString &name, QString *error) {
  auto context = std::make_unique<dov::PluginContext>();
  dov::View *view = dov::PluginLister::instance()->getPluginObject<dov::View>(
      name.toStdString(), context.get());
  if (!view) {
    *error = tr("No view named \"%1\" exists.").arg(name);
    return nullptr;
  }
  // From here the new object owns the view and its context, so the early return below frees both
  // through the destructor, which accepts a page and panel that are still null.
  std::unique_ptr<OpenView> opened(new OpenView(name, std::move(context), view));
  view->setupUi();
  QGraphicsView *graphicsView = view->graphicsView();
  if (!graphicsView) {
    *error = tr("The view \"%1\" has nothing to show.").arg(name);
    return nullptr;
  }
  opened->pageWidget = new QWidget;
  auto *layout = new QVBoxLayout(opened->pageWidget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(graphicsView);
  // Before any interactor is installed on the viewport, so that it sees what they pass on.
  opened->contextMenu = new ViewContextMenu(view, graphicsView);
  opened->settingsPanel = new ViewSettingsPanel(view);
  return opened;
}

OpenView::OpenView(const QString &name, std::unique_ptr<dov::PluginContext> context,
                   dov::View *view)
    : viewName(name), context(std::move(context)), plugin(view) {}

void OpenView::start(dov::Graph *graph, const dov::DataSet &state) {
  plugin->setGraph(graph);
  plugin->setState(state);
  interactors = std::make_unique<InteractorSet>(plugin, context.get());
  // Connected before the first tool is chosen, so that the change this signals reaches the menu
  // and the panel too.
  connect(interactors.get(), &InteractorSet::currentChanged, this,
          [this](dov::Interactor *current) {
            if (contextMenu)
              contextMenu->interactorInstalled(current);
            settingsPanel->showTool(current);
          });
  if (!interactors->interactors().empty())
    interactors->choose(interactors->interactors().front());
  plugin->draw(nullptr);
}

OpenView::~OpenView() {
  // The view lets go of its tool before anything it works on goes.
  plugin->setCurrentInteractor(nullptr);
  if (settingsPanel)
    settingsPanel->releaseViewWidgets();
  // The graphics view goes with the page, the tools after it, the view last.
  delete pageWidget.data();
  interactors.reset();
  delete plugin;
  if (settingsPanel) {
    // Widgets the view deleted now read as null in the panel's list, so only those that outlived
    // it are deleted here.
    settingsPanel->deleteLeftOverViewWidgets();
    delete settingsPanel.data();
  }
}
