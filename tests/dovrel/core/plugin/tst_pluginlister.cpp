/*
 * Checks how the lister registers, lists, creates and refuses plug-ins, with samples linked into
 * the test program. The registrations run before main, so the lister already holds three accepted
 * plug-ins and four recorded refusals when the first slot starts. The slots register nothing
 * themselves and read that shared state, so they do not depend on each other's order. A count of
 * living objects shows whether a failed request leaves an object behind.
 */
#include "dovrel/core/plugin/PluginContext.h"
#include "dovrel/core/plugin/PluginLister.h"

#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace dov;

// Plug-ins linked into this program register during its static initialisation, in the order of
// this file, as those of a loaded library do.
namespace {

// Constant initialisation sets this to 0 before the registrations below create their first
// objects.
int livingPlugins = 0;

class CountedPlugin : public Plugin {
public:
  CountedPlugin() { ++livingPlugins; }
  ~CountedPlugin() override { --livingPlugins; }
};

class SampleView : public CountedPlugin {
public:
  // Keeps the pointer without owning it, so that a test can check that the lister passed on the
  // very context it was given.
  explicit SampleView(PluginContext *context) : context(context) {}
  std::string category() const override { return "View"; }
  DOV_PLUGIN_INFORMATION("Sample View", "Tests", "01/2027", "A view", "1.0", "View")
  PluginContext *context;
};

class SampleInteractor : public CountedPlugin {
public:
  explicit SampleInteractor(PluginContext *) {}
  std::string category() const override { return "Interactor"; }
  DOV_PLUGIN_INFORMATION("Sample Interactor", "Tests", "01/2027", "Selects", "1.0", "Selection")
};

// Answers its group from another plug-in it creates through the lister, also while it is being
// registered: the lister must accept being called back from inside a registration.
class WrappingInteractor : public SampleInteractor {
public:
  explicit WrappingInteractor(PluginContext *context) : SampleInteractor(context) {}
  // Only the name and the group differ from the base class; the category stays "Interactor", so
  // both are listed under it.
  std::string name() const override { return "Wrapping Interactor"; }
  std::string group() const override {
    // The wrapped object is a plain SampleInteractor, so asking for its group does not recurse.
    // Sample Interactor must be registered first: otherwise the group read during registration
    // would be "none" instead of "Selection".
    std::unique_ptr<Plugin> wrapped(PluginLister::instance()->getPluginObject<SampleInteractor>(
        "Sample Interactor", nullptr));
    return wrapped ? wrapped->group() : "none";
  }
};

// Registrations the lister must refuse without failing.
class SecondSampleView : public SampleView {
public:
  // Inherits the name "Sample View" and so clashes with the first registration; the different
  // author shows which of the two was kept.
  explicit SecondSampleView(PluginContext *context) : SampleView(context) {}
  std::string author() const override { return "Someone else"; }
};

class NamelessPlugin : public SampleInteractor {
public:
  explicit NamelessPlugin(PluginContext *context) : SampleInteractor(context) {}
  std::string name() const override { return std::string(); }
};

class ThrowingPlugin : public SampleInteractor {
public:
  explicit ThrowingPlugin(PluginContext *context) : SampleInteractor(context) {}
  // The text of this exception must turn up in the recorded reason, and the throw must not stop
  // the registrations that follow.
  std::string name() const override { throw std::runtime_error("no name today"); }
};

class NoObjectFactory : public FactoryInterface {
public:
  // Registering from the constructor works because this is the most derived class: a virtual call
  // made meanwhile already reaches the createPluginObject below.
  NoObjectFactory() { PluginLister::registerPlugin(this); }
  Plugin *createPluginObject(PluginContext *) override { return nullptr; }
};

// The order of these lines matters: the tests expect the accepted names and the refusal reasons in
// this order, SampleView must come before its double, and SampleInteractor before the class that
// wraps it.
DOV_PLUGIN(SampleView);
DOV_PLUGIN(SampleInteractor);
DOV_PLUGIN(WrappingInteractor);
DOV_PLUGIN(SecondSampleView);
DOV_PLUGIN(NamelessPlugin);
DOV_PLUGIN(ThrowingPlugin);
NoObjectFactory noObjectFactory;

} // namespace

class TestPluginLister : public QObject {
  Q_OBJECT
private slots:
  void pluginsAreListedInRegistrationOrder();
  void pluginsAreCreatedByNameAndType();
  void informationIsReadFromTheRegisteredObject();
  void refusedRegistrationsAreRecorded();
};

void TestPluginLister::pluginsAreListedInRegistrationOrder() {
  PluginLister *lister = PluginLister::instance();
  QCOMPARE(lister->availablePlugins(),
           (std::vector<std::string>{"Sample View", "Sample Interactor", "Wrapping Interactor"}));
  QCOMPARE(lister->availablePlugins("Interactor"),
           (std::vector<std::string>{"Sample Interactor", "Wrapping Interactor"}));
  // A request by type also finds derived classes, so the wrapping one is included here, while
  // asking for the derived type below gives it alone.
  QCOMPARE(lister->availablePlugins<SampleInteractor>(),
           (std::vector<std::string>{"Sample Interactor", "Wrapping Interactor"}));
  QCOMPARE(lister->availablePlugins<WrappingInteractor>(),
           std::vector<std::string>{"Wrapping Interactor"});
  QVERIFY(lister->availablePlugins("Algorithm").empty());
  QVERIFY(lister->pluginExists("Sample View"));
  // Names are matched with their case.
  QVERIFY(!lister->pluginExists("sample view"));
}

void TestPluginLister::pluginsAreCreatedByNameAndType() {
  PluginLister *lister = PluginLister::instance();
  // Later counts are compared with this value, so objects that already live do not matter.
  const int before = livingPlugins;
  PluginContext context;
  std::unique_ptr<SampleView> view(lister->getPluginObject<SampleView>("Sample View", &context));
  QVERIFY(view);
  QCOMPARE(view->context, &context);
  QCOMPARE(livingPlugins, before + 1);
  // Another type or an unknown name gives null, and an object made for the check is not kept.
  QVERIFY(!lister->getPluginObject<SampleInteractor>("Sample View", nullptr));
  QVERIFY(!lister->getPluginObject<Plugin>("No Such Plugin", nullptr));
  // The view is still alive and accounts for the 1; a leak from either refused request would raise
  // the count.
  QCOMPARE(livingPlugins, before + 1);
  std::unique_ptr<Plugin> any(lister->createPlugin("Wrapping Interactor", nullptr));
  QCOMPARE(any->group(), std::string("Selection"));
}

void TestPluginLister::informationIsReadFromTheRegisteredObject() {
  PluginLister *lister = PluginLister::instance();
  const std::optional<PluginInformation> view = lister->pluginInformation("Sample View");
  QVERIFY(view);
  QCOMPARE(view->category, std::string("View"));
  QCOMPARE(view->author, std::string("Tests")); // the refused second registration changed nothing
  QCOMPARE(view->dovrelRelease, std::string(DOVREL_RELEASE));
  QCOMPARE(view->icon, std::string());
  QCOMPARE(view->library, std::string()); // linked into the program
  // This value exists only if the call back into the lister succeeded.
  QCOMPARE(lister->pluginInformation("Wrapping Interactor")->group, std::string("Selection"));
  QVERIFY(!lister->pluginInformation("No Such Plugin"));
}

void TestPluginLister::refusedRegistrationsAreRecorded() {
  const std::vector<PluginError> errors = PluginLister::instance()->registrationErrors();
  std::vector<std::string> reasons;
  for (const PluginError &error : errors) {
    // No library file is involved, so the file is empty, just as the library of an accepted
    // plug-in is above.
    QCOMPARE(error.file, std::string());
    reasons.push_back(error.reason);
  }
  // One reason for each refused line, in registration order; the exception's own text follows the
  // colon.
  QCOMPARE(reasons, (std::vector<std::string>{
                        "the plug-in name \"Sample View\" is already taken by the program; this "
                        "one is ignored",
                        "a plug-in has an empty name",
                        "a plug-in failed while it was registered: no name today",
                        "a plug-in factory created no object"}));
}

QTEST_APPLESS_MAIN(TestPluginLister)
#include "tst_pluginlister.moc"
