/*
 * Checks the adapters that offer the framework's standard interactors in the geographic view.
 * Adapters and standard tools are both created by name through the plug-in lister, and each
 * adapter is compared with a separate instance of the tool it wraps. Further tests follow the
 * install and uninstall calls through to the wrapped tool, and run the same calls on an adapter
 * whose tool cannot be created.
 */
#include <QAction>
#include <QPointer>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/InteractorComposite.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "views/ZelvaneMapsView/interactors/InteractorAdapterZMV.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"

namespace {

// An adapter of a tool the framework does not have.
class MissingToolZMV : public InteractorAdapterZMV {
public:
  // The name of the wrapped tool is a parameter, so that each data row can try a different name
  // that yields no interactor.
  explicit MissingToolZMV(const std::string &wrapped) : InteractorAdapterZMV(wrapped) {}
  std::string name() const override { return "MissingToolZMV"; }
  std::string info() const override { return "adapts nothing"; }
};

// The caller owns the new adapter. The pointer is null when the lister gives no object for the
// name, so tests check it before use.
std::unique_ptr<InteractorAdapterZMV> createAdapter(const QString &name) {
  return std::unique_ptr<InteractorAdapterZMV>(
      dov::PluginLister::instance()->getPluginObject<InteractorAdapterZMV>(name.toStdString(),
                                                                           nullptr));
}

std::unique_ptr<dov::Interactor> createStandard(const QString &name) {
  return std::unique_ptr<dov::Interactor>(
      dov::PluginLister::instance()->getPluginObject<dov::Interactor>(name.toStdString(),
                                                                      nullptr));
}

} // namespace

// The framework's standard tools offered in the geographic view through adapters.
class TestInteractorAdaptersZMV : public QObject {
  Q_OBJECT

private slots:
  // A row pairs an adapter's plug-in name with the name of the tool it must wrap and its own
  // information text. A new adapter needs one more row here.
  void adapters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("wrapped");
    QTest::addColumn<QString>("info");
    QTest::newRow("selection") << "ZMVSelectionInteractor" << "InteractorSelection"
                               << "ZMV selection interactor";
    QTest::newRow("bends") << "ZMVBendsInteractor" << "InteractorEditEdgeBends"
                           << "ZMV bends editor interactor";
    QTest::newRow("add edge") << "ZMVAddEdgeInteractor" << "InteractorAddEdge"
                              << "ZMV add edge interactor";
    QTest::newRow("add node") << "ZMVAddNodeInteractor" << "InteractorAddNode"
                              << "ZMV add node interactor";
    QTest::newRow("selection modifier") << "ZMVSelectionModifierInteractor"
                                        << "InteractorSelectionModifier"
                                        << "ZMV selection modifier interactor";
  }

  void adapters() {
    QFETCH(QString, name);
    QFETCH(QString, wrapped);
    QFETCH(QString, info);
    std::unique_ptr<InteractorAdapterZMV> adapter = createAdapter(name);
    QVERIFY(adapter);
    // This second instance of the standard tool is independent of the one inside the adapter. It
    // supplies the expected values that the adapter must pass on unchanged.
    std::unique_ptr<dov::Interactor> standard = createStandard(wrapped);
    QVERIFY(standard);

    QCOMPARE(QString::fromStdString(adapter->name()), name);
    QVERIFY(adapter->name() != standard->name());
    QCOMPARE(QString::fromStdString(adapter->info()), info);
    QCOMPARE(adapter->author(), std::string("Dovrel Team"));
    QCOMPARE(adapter->date(), std::string("02/04/09"));
    QCOMPARE(adapter->release(), std::string("1.0"));
    QCOMPARE(adapter->dovrelRelease(), std::string("4.0.0"));
    QCOMPARE(adapter->category(), std::string("Interactor"));
    QCOMPARE(adapter->icon(), std::string(":/dovrel/gui/icons/32/plugin_interactor.png"));
    // Group and priority come from the wrapped tool, unlike the name and information text above,
    // which are the adapter's own.
    QCOMPARE(adapter->group(), standard->group());
    QCOMPARE(adapter->priority(), standard->priority());

    // The geographic view only, byte for byte, whatever the standard tool accepts.
    for (const std::string &other : {std::string("Graph Drawing"),
                                     std::string("geo view (zelvane maps)"), std::string()}) {
      // The second name differs from the view's name in case alone and must still be refused, as
      // must the empty name.
      QVERIFY(!adapter->isCompatible(other));
    }
    QVERIFY(adapter->isCompatible("Geo View (Zelvane Maps)"));

    // One wrapped instance, made once, whose action and panel the host shows.
    dov::Interactor *component = adapter->getComponent();
    QVERIFY(component);
    QCOMPARE(component->name(), wrapped.toStdString());
    // The action must be the very object of the wrapped instance. Against the separate standard
    // instance just the text can be compared, as that one has its own action.
    QCOMPARE(adapter->action(), component->action());
    QCOMPARE(adapter->action()->text(), standard->action()->text());
    // Asking again must give the same pointer, or the action shown by the host would belong to
    // another tool than the one installed.
    QCOMPARE(adapter->getComponent(), component);
    // Both panels are owned here and deleted at the end of the test. The comparison asks whether
    // both tools have a panel or both have none, not whether the panels are alike.
    std::unique_ptr<QWidget> panel(adapter->configurationWidget());
    std::unique_ptr<QWidget> standardPanel(standard->configurationWidget());
    QCOMPARE(panel == nullptr, standardPanel == nullptr);
    QCOMPARE(adapter->cursor().shape(), standard->cursor().shape());
  }

  void everyCallReachesTheWrappedTool() {
    std::unique_ptr<InteractorAdapterZMV> adapter = createAdapter("ZMVSelectionInteractor");
    dov::ZelvaneMapsView view(nullptr);
    // The calls follow the host's order: construct, then setView, then install. The composite's
    // components are checked after construct and setView have run.
    adapter->construct();
    adapter->setView(&view);
    auto *composite = qobject_cast<dov::InteractorComposite *>(adapter->getComponent());
    QVERIFY(composite);
    QVERIFY(!composite->components().isEmpty());
    QCOMPARE(adapter->view(), &view);

    dov::GlMainWidget widget;
    adapter->install(&widget);
    // The composite records the object it is installed on, which shows that install and uninstall
    // went through the adapter to the wrapped tool.
    QCOMPARE(composite->installedOn(), static_cast<QObject *>(&widget));
    adapter->undoIsDone();
    adapter->uninstall();
    QCOMPARE(composite->installedOn(), static_cast<QObject *>(nullptr));

    // The adapter owns the wrapped tool.
    QPointer<dov::Interactor> wrapped(adapter->getComponent());
    // QPointer turns null when its object is destroyed, so it can tell that deleting the adapter
    // deleted the tool too. The view and the widget are still alive at this point.
    adapter.reset();
    QVERIFY(wrapped.isNull());
  }

  // The first name is not registered at all. The second is registered, but as a view, so asking
  // for an interactor of that name must fail as well.
  void aMissingToolIsHarmless_data() {
    QTest::addColumn<QString>("wrapped");
    QTest::newRow("no such plug-in") << "NoSuchInteractor";
    QTest::newRow("a plug-in that is no interactor") << "Geo View (Zelvane Maps)";
  }

  void aMissingToolIsHarmless() {
    QFETCH(QString, wrapped);
    MissingToolZMV adapter(wrapped.toStdString());
    dov::ZelvaneMapsView view(nullptr);
    dov::GlMainWidget widget;
    adapter.construct();
    adapter.setView(&view);
    adapter.install(&widget);
    adapter.undoIsDone();
    adapter.uninstall();
    // Without a wrapped tool the getters fall back to neutral values: null pointers, priority 0,
    // an empty group and the default cursor. The view is null as well, although setView was
    // called.
    QCOMPARE(adapter.getComponent(), static_cast<dov::Interactor *>(nullptr));
    QCOMPARE(adapter.action(), static_cast<QAction *>(nullptr));
    QCOMPARE(adapter.view(), static_cast<dov::View *>(nullptr));
    QCOMPARE(adapter.configurationWidget(), static_cast<QWidget *>(nullptr));
    QCOMPARE(adapter.cursor().shape(), QCursor().shape());
    QCOMPARE(adapter.priority(), 0u);
    QCOMPARE(adapter.group(), std::string());
    // Compatibility depends on the view's name and not on the wrapped tool, so it holds even here.
    QVERIFY(adapter.isCompatible("Geo View (Zelvane Maps)"));
  }
};

QTEST_MAIN(TestInteractorAdaptersZMV)
#include "tst_InteractorAdaptersZMV.moc"
