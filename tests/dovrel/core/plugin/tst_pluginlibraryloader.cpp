/*
 * Loads a folder of sample libraries once, then checks what the loader reported, which plug-ins
 * the lister offers and what a second load does. Qt Test runs initTestCase first, and the slots
 * after it read the recorder, the loader and the process-wide lister that it filled. The slots
 * that load again use loaders of their own, so the shared events and errors stay those of the
 * first load.
 */
#include "sample/SampleGreeter.h"

#include "dovrel/core/plugin/PluginLibraryLoader.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/core/plugin/PluginLoader.h"

#include <QtTest>

#include <memory>

using namespace dov;

namespace {

const std::string folder = DOV_SAMPLE_PLUGIN_DIR;

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is returned.
std::string fileName(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

// Keeps what the loader told, in order, with file names only.
class RecordingLoader : public PluginLoader {
public:
  void loading(const std::string &file) override { events.push_back("loading " + fileName(file)); }
  void loaded(const PluginInformation &plugin) override {
    events.push_back("loaded " + plugin.name);
  }
  // Reasons go to a list of their own, so that events can be compared exactly without the wording
  // of each failure.
  void aborted(const std::string &file, const std::string &reason) override {
    events.push_back("aborted " + fileName(file));
    reasons.push_back(reason);
  }
  std::vector<std::string> events;
  std::vector<std::string> reasons;
};

} // namespace

class TestPluginLibraryLoader : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void everyLibraryOfTheFolderIsTriedInNameOrder();
  void failuresNameTheFileAndTheReason();
  void pluginIsCreatedByNameWithItsContext();
  void informationTellsWhereThePluginCameFrom();
  void loadingTheFolderAgainOnlyRetriesFailures();
  void missingFolderIsReported();

private:
  // Declared before the loader, which holds its address, so that it is destroyed after the loader.
  RecordingLoader recorder;
  std::unique_ptr<PluginLibraryLoader> loader;
  // Starts as true, so the check for false passes only if loadFolder really ran and reported a
  // failure.
  bool allLoaded = true;
};

void TestPluginLibraryLoader::initTestCase() {
  // The name must be unknown before the load, or the later checks would not prove that the library
  // brought it.
  QVERIFY(!PluginLister::instance()->pluginExists("Sample Greeter"));
  loader = std::make_unique<PluginLibraryLoader>(&recorder);
  allLoaded = loader->loadFolder(folder);
}

void TestPluginLibraryLoader::everyLibraryOfTheFolderIsTriedInNameOrder() {
  QVERIFY(!allLoaded);
  // Name order puts libsample_greeter.so before libsample_greeter_copy.so because '.' sorts before
  // '_'. The copy library appears as both loaded and aborted: one of its plug-ins is accepted, the
  // other refused.
  const std::vector<std::string> expected = {
      "loading libsample_empty.so",       "aborted libsample_empty.so",
      "loading libsample_greeter.so",     "loaded Sample Greeter",
      "loaded Sample Tool",               "loading libsample_greeter_copy.so",
      "loaded Sample Other Greeter",      "aborted libsample_greeter_copy.so",
      "loading libsample_unresolved.so",  "aborted libsample_unresolved.so",
      "loading not-a-library.so",         "aborted not-a-library.so"};
  QCOMPARE(recorder.events, expected);
  // Two plug-ins come from the greeter library and one from the copy library, which counts
  // although its library was aborted.
  QCOMPARE(loader->plugins().size(), std::size_t(3));
  QCOMPARE(loader->plugins()[2].name, std::string("Sample Other Greeter"));
}

void TestPluginLibraryLoader::failuresNameTheFileAndTheReason() {
  const std::vector<PluginError> &errors = loader->errors();
  QCOMPARE(errors.size(), std::size_t(4));
  QCOMPARE(errors[0].file, folder + "/libsample_empty.so");
  QCOMPARE(errors[0].reason, std::string("the library registers no plug-in"));
  QCOMPARE(errors[1].file, folder + "/libsample_greeter_copy.so");
  QCOMPARE(errors[1].reason, std::string("the plug-in name \"Sample Greeter\" is already taken by "
                                         "libsample_greeter.so; this one is ignored"));
  QCOMPARE(errors[2].file, folder + "/libsample_unresolved.so");
  // The dynamic linker words this message, so the test searches for the part naming the symbol
  // instead of comparing the whole text.
  QVERIFY2(errors[2].reason.find("undefined symbol: dovrelSampleMissingFunction") !=
               std::string::npos,
           errors[2].reason.c_str());
  QCOMPARE(errors[3].file, folder + "/not-a-library.so");
  QVERIFY(!errors[3].reason.empty());
  for (const PluginError &error : errors) // the reason does not repeat the file
    QVERIFY2(error.reason.find(folder) == std::string::npos, error.reason.c_str());
  // Each failure must reach both the listener and the error list.
  QCOMPARE(recorder.reasons.size(), errors.size());
  QVERIFY(!PluginLister::instance()->pluginExists("Sample Unresolved Greeter"));
}

void TestPluginLibraryLoader::pluginIsCreatedByNameWithItsContext() {
  PluginLister *lister = PluginLister::instance();
  SampleContext context("tests");
  // The caller owns the object it gets, hence the unique_ptr.
  std::unique_ptr<SampleGreeter> greeter(
      lister->getPluginObject<SampleGreeter>("Sample Greeter", &context));
  QVERIFY(greeter);
  QCOMPARE(greeter->greet(), std::string("Hello, tests"));
  std::unique_ptr<SampleGreeter> bare(lister->getPluginObject<SampleGreeter>("Sample Greeter", nullptr));
  QVERIFY(bare);
  QCOMPARE(bare->greet(), std::string("Hello, nobody"));
  // The first registration of a name keeps it.
  QCOMPARE(lister->pluginInformation("Sample Greeter")->author, std::string("Dovrel tests"));
  // The name exists, but its object is no SampleGreeter, so the result is null.
  QVERIFY(!lister->getPluginObject<SampleGreeter>("Sample Tool", nullptr));
  QCOMPARE(lister->availablePlugins<SampleGreeter>(),
           (std::vector<std::string>{"Sample Greeter", "Sample Other Greeter"}));
  QCOMPARE(lister->availablePlugins("Tool"), std::vector<std::string>{"Sample Tool"});
}

void TestPluginLibraryLoader::informationTellsWhereThePluginCameFrom() {
  const std::optional<PluginInformation> tool =
      PluginLister::instance()->pluginInformation("Sample Tool");
  QVERIFY(tool);
  QCOMPARE(tool->category, std::string("Tool"));
  QCOMPARE(tool->author, std::string("Dovrel tests"));
  QCOMPARE(tool->date, std::string("02/2027"));
  QCOMPARE(tool->info, std::string("Does nothing"));
  QCOMPARE(tool->release, std::string("0.1"));
  QCOMPARE(tool->dovrelRelease, std::string(DOVREL_RELEASE));
  QCOMPARE(tool->group, std::string("Tools"));
  QCOMPARE(tool->icon, std::string(":/sample/tool.png"));
  QCOMPARE(tool->library, folder + "/libsample_greeter.so");
}

void TestPluginLibraryLoader::loadingTheFolderAgainOnlyRetriesFailures() {
  RecordingLoader again;
  PluginLibraryLoader second(&again);
  // The three libraries that could be opened are skipped without an event, even the empty one and
  // the copy that reported errors before. The result is still false because the other two fail
  // again.
  QVERIFY(!second.loadFolder(folder + "/")); // another spelling of the same folder
  QCOMPARE(again.events, (std::vector<std::string>{
                             "loading libsample_unresolved.so", "aborted libsample_unresolved.so",
                             "loading not-a-library.so", "aborted not-a-library.so"}));
  QVERIFY(second.plugins().empty());
  // Resolves to the library already loaded as long as the folder itself is named "plugins";
  // loading it again counts as success.
  QVERIFY(second.loadLibrary(folder + "/../plugins/libsample_greeter.so"));
}

void TestPluginLibraryLoader::missingFolderIsReported() {
  PluginLibraryLoader missing;
  QVERIFY(!missing.loadFolder(folder + "/absent"));
  QCOMPARE(missing.errors().size(), std::size_t(1));
  QCOMPARE(missing.errors()[0].reason, std::string("the plug-in folder does not exist"));
  // Errors add up within one loader, so this second failure is found at index 1.
  QVERIFY(!missing.loadLibrary(folder + "/absent.so"));
  QCOMPARE(missing.errors()[1].reason, std::string("the file does not exist"));
}

QTEST_GUILESS_MAIN(TestPluginLibraryLoader)
#include "tst_pluginlibraryloader.moc"
