/*
 * Loads the built plug-in library at run time and tests its interactors as registered plug-ins,
 * without including their headers. Loading fills the process-wide plug-in lister, from which the
 * tests then create the view and the tools by name. They check which interactors are offered and
 * in what order, what the navigation tool says of itself, and that a drag pans the web map once
 * that tool is current.
 */
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "dovrel/core/Graph.h"
#include "dovrel/core/plugin/PluginLibraryLoader.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/Interactor.h"
#include "dovrel/gui/View.h"

namespace {

// The name serves twice: as the plug-in name that creates the view and as the name interactors are
// asked to be compatible with.
const std::string kViewName = "Geo View (Zelvane Maps)";

// The web page is a widget embedded in the graphics scene through a proxy item, so the search goes
// through the scene's items. QGraphicsItem is no QObject, hence dynamic_cast for the item and
// qobject_cast for its widget. Returns null when no item holds a web view.
QWebView *webMap(QGraphicsView *widget) {
  for (QGraphicsItem *item : widget->scene()->items()) {
    if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item)) {
      if (auto *web = qobject_cast<QWebView *>(proxy->widget())) {
        return web;
      }
    }
  }
  return nullptr;
}

} // namespace

// The view's interactors as the host meets them: registered by the real plug-in module, offered
// with the geographic view only, and a drag on the view pans the web map.
class TestInteractorsInPlugin : public QObject {
  Q_OBJECT

private slots:
  // Has to succeed before anything else: the lister learns the plug-ins from this library, and Qt
  // Test runs no test function after a failed initTestCase.
  void initTestCase() {
    dov::PluginLibraryLoader loader;
    QVERIFY2(loader.loadLibrary(DOV_PLUGIN_DIR "/libzelvanemapsview.so"),
             loader.errors().empty() ? "" : loader.errors().front().reason.c_str());
  }

  // Creates every registered interactor and keeps the names of those that accept the geographic
  // view; these must refuse the graph drawing view. The names stay in the lister's order, which
  // the final comparison checks too.
  void registeredInOrderForThisViewOnly() {
    const dov::PluginLister *lister = dov::PluginLister::instance();
    std::vector<std::string> offered;
    for (const std::string &name : lister->availablePlugins<dov::Interactor>()) {
      std::unique_ptr<dov::Interactor> tool(lister->getPluginObject<dov::Interactor>(name, nullptr));
      if (tool->isCompatible(kViewName)) {
        offered.push_back(name);
        QVERIFY(!tool->isCompatible("Graph Drawing"));
      }
    }
    const std::vector<std::string> expected = {
        "InteractorNavigationZMV", "ZMVSelectionInteractor", "ZMVBendsInteractor",
        "ZMVAddEdgeInteractor",    "ZMVAddNodeInteractor",   "ZMVSelectionModifierInteractor"};
    // The get-information tool registers from its own source, wherever it comes.
    offered.erase(std::remove(offered.begin(), offered.end(), "ZelvaneMapsInteractorGetInformation"),
                  offered.end());
    QCOMPARE(offered, expected);
  }

  void navigationInformation() {
    const std::optional<dov::PluginInformation> information =
        dov::PluginLister::instance()->pluginInformation("InteractorNavigationZMV");
    QVERIFY(information);
    QCOMPARE(information->category, std::string("Interactor"));
    // The leading space is part of the expected text.
    QCOMPARE(information->info, std::string(" ZMV Navigation Interactor"));
    QCOMPARE(information->author, std::string("Dovrel Team"));
    QCOMPARE(information->date, std::string("01/04/2009"));
    QCOMPARE(information->release, std::string("1.0"));
    QCOMPARE(information->dovrelRelease, std::string("4.0"));
    QCOMPARE(information->group, std::string("Navigation"));
    QCOMPARE(information->icon, std::string(":/dovrel/gui/icons/32/plugin_interactor.png"));

    std::unique_ptr<dov::Interactor> navigation(
        dov::PluginLister::instance()->getPluginObject<dov::Interactor>("InteractorNavigationZMV",
                                                                        nullptr));
    QCOMPARE(navigation->priority(), 5u);
    QCOMPARE(navigation->action()->text(), QStringLiteral("Navigate in view"));
    QVERIFY(!navigation->action()->icon().isNull());
    // A new empty panel on each call, owned by the caller.
    std::unique_ptr<QWidget> first(navigation->configurationWidget());
    // The first panel is still alive here, so a different address proves that a second object was
    // made.
    std::unique_ptr<QWidget> second(navigation->configurationWidget());
    QVERIFY(first && second && first != second);
    QVERIFY(!first->parent());
    QVERIFY(first->children().isEmpty());
  }

  // Makes the same drag twice, first without an interactor and then with the navigation tool, and
  // compares the map's centre before and after. The first drag shows that the second one's effect
  // is due to the tool.
  void dragOnTheViewPansTheWebMap() {
    dov::PluginLister *lister = dov::PluginLister::instance();
    std::unique_ptr<dov::View> view(lister->getPluginObject<dov::View>(kViewName, nullptr));
    QVERIFY(view);
    view->setupUi();
    QGraphicsView *widget = view->graphicsView();
    widget->resize(800, 600);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    dov::Graph graph;
    view->setGraph(&graph);

    QWebFrame *frame = webMap(widget)->page()->mainFrame();
    frame->evaluateJavaScript("map.setZoom(4);");
    // Asks the page itself for the centre, as text. The text is empty if the script gives no
    // value.
    const auto centre = [frame] {
      return frame->evaluateJavaScript("map.getCenter().toString();").toString();
    };
    // Pointer events as the window system delivers them to the view's viewport.
    QWidget *viewport = widget->viewport();
    // Presses at (400, 300), moves in five steps of (20, 10), from (420, 310) to (500, 350), and
    // releases there. A move names no button of its own but reports the left one as held; at the
    // release no button is held any more.
    const auto drag = [viewport] {
      const auto send = [viewport](QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
      };
      send(QEvent::MouseButtonPress, QPoint(400, 300), Qt::LeftButton);
      for (int step = 1; step <= 5; ++step)
        send(QEvent::MouseMove, QPoint(400 + 20 * step, 300 + 10 * step), Qt::LeftButton);
      send(QEvent::MouseButtonRelease, QPoint(500, 350), Qt::NoButton);
    };
    const QString before = centre();
    // Two empty texts would compare equal, so without this check the next comparison could pass
    // with no map at all.
    QVERIFY2(!before.isEmpty(), "the page gives no centre");
    // The map lies under the OpenGL scene: without the navigation it does not see the drag.
    drag();
    QCOMPARE(centre(), before);

    std::unique_ptr<dov::Interactor> navigation(
        lister->getPluginObject<dov::Interactor>("InteractorNavigationZMV", nullptr));
    // The tool is constructed and given its view before it becomes current, so it is complete when
    // the events arrive.
    navigation->construct();
    navigation->setView(view.get());
    view->setCurrentInteractor(navigation.get());
    drag();
    QVERIFY2(centre() != before, qPrintable(before + " stayed"));

    // The view lets go of the tool before the tool is destroyed, so that it keeps no pointer to a
    // deleted interactor. The widget is then deleted by hand while the view still exists.
    view->setCurrentInteractor(nullptr);
    navigation.reset();
    delete widget;
  }
};

QTEST_MAIN(TestInteractorsInPlugin)
#include "tst_InteractorsInPlugin.moc"
