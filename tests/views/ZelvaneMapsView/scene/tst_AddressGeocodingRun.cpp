/*
 * Runs the address geocoding against a scripted service and checks which requests go out, what the
 * user is asked or told, and which positions and properties result. makeGraph() builds one node
 * per address, answers are queued on the backend, and runOver() blocks until the run ends. Because
 * of that, timers play the user from inside the call: User answers dialogs and warning boxes, and
 * other timers press Cancel, sample the overlay or call stop(). The scene, overlay and dialog are
 * shared by the tests, while init() rebuilds the service and the page. The last test goes through
 * a complete graphics view instead.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "GeoSceneHarness.h"
#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFile.h"
#include "dovrel/ogl/graph/GlyphManager.h"
#include "mapservice/tiles/TileSource.h"
#include "mapservice/web/MapService.h"
#include "support/HangGuard.h"
#include "support/ScriptedGeocoderBackend.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"
#include "views/ZelvaneMapsView/scene/AddressGeocodingRun.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

using LatLng = std::pair<double, double>;
using Script = ScriptedGeocoderBackend::Answer;
using mapservice::GeocodeStatus;

namespace {

// Drops each tile request without an answer: these tests look at geocoding, and the page needs no
// imagery for it.
class SilentTiles : public mapservice::TileSource {
  void requestTile(quint64, const mapservice::TileKey &) override {}
};

// Compares degrees axis by axis, bounds included. Longitudes don't wrap: 179.9 and -179.9 count as
// 359.8 apart.
bool near(const LatLng &a, const LatLng &b, double tolerance) {
  return std::abs(a.first - b.first) <= tolerance && std::abs(a.second - b.second) <= tolerance;
}

const auto match = &ScriptedGeocoderBackend::match;
// Two matches make an address ambiguous, so the run has to ask. The order matters to the tests:
// row 0 of the dialog is France, row 1 is Texas.
const QVector<mapservice::GeocodeMatch> kParisMatches = {
    match(QStringLiteral("Paris, France"), 48.8566, 2.3522),
    match(QStringLiteral("Paris, TX, USA"), 33.6609, -95.5555)};

// Plays the user while a run is blocked in a modal window: answers each address dialog with
// `pick` (row, remember) and closes each warning box, recording what they said.
class User : public QObject {
public:
  // The timer fires inside the event loops that the blocked run spins, so a User must be built
  // before the run starts and live until it returns. Without one, a dialog or warning box would
  // leave the run waiting.
  explicit User(AddressSelectionDialog *dialog) : dialog(dialog) {
    connect(&poll, &QTimer::timeout, this, [this] { act(); });
    poll.start(10);
  }

  // Row of the result list to choose, counted from 0; set before the run, like the two flags
  // below.
  int pickRow = 0;
  bool remember = false;
  bool cancelOnDialog = false;
  QStringList dialogAddresses;
  QStringList warnings;
  // Starts true and can only fall to false. It says something only when `overlay` is set; with a
  // null overlay the check is skipped and the flag stays true.
  bool overlayHiddenWhileAsked = true;
  ProgressWidgetGraphicsProxy *overlay = nullptr;

private:
  // Handles at most one window per tick. The address dialog is an item of a graphics scene and is
  // watched through the pointer held here, whereas a warning box is found as the application's
  // active modal widget.
  void act() {
    if (dialog && dialog->isVisible()) {
      dialogAddresses << dialog->addressLabel->text();
      if (overlay && overlay->isVisible()) {
        overlayHiddenWhileAsked = false;
      }
      // Row and check box are set before the click, since the click is what ends the question and
      // hands the choice to the run.
      dialog->resultsList->setCurrentRow(pickRow);
      dialog->rememberChoiceCB->setChecked(remember);
      auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"));
      // Falls back to OK when the dialog has no button named cancelButton.
      QTest::mouseClick(cancelOnDialog && cancel ? cancel : dialog->okButton, Qt::LeftButton);
      return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      if (box->isVisible()) {
        // Title and text are joined by '|', the form the expected strings use, as in
        // "Geolocalisation failed|No results were found ...".
        warnings << box->windowTitle() + QLatin1Char('|') + box->text();
        if (overlay && overlay->isVisible()) {
          overlayHiddenWhileAsked = false;
        }
        // Closing the box lets the blocked run go on.
        box->button(QMessageBox::Ok)->click();
      }
    }
  }

  AddressSelectionDialog *dialog;
  QTimer poll;
};

} // namespace

// The geocoding run over a graph's addresses: each answer of a scripted service (one match,
// several, none, refusals), the user's choices, Cancel, the properties written, and a run with
// the offline gazetteer over the example cities, drawn over the road map.
class TestAddressGeocodingRun : public QObject {
  Q_OBJECT

private:
  // The order of these members matters: the service is built on the tiles and the geocoder, and
  // the page on the service. Members are destroyed in reverse, so the page goes before the service
  // and the service before the geocoder.
  SilentTiles tiles;
  std::unique_ptr<ScriptedGeocoderBackend> geocoder;
  std::unique_ptr<mapservice::MapService> service;
  std::unique_ptr<dov::ZelvaneMaps> maps;
  std::unique_ptr<QGraphicsScene> scene;
  // Both belong to the scene once initTestCase() has added them, so they are plain pointers and
  // must not be deleted here.
  AddressSelectionDialog *dialog = nullptr;
  ProgressWidgetGraphicsProxy *overlay = nullptr;

  std::unique_ptr<dov::Graph> graph;
  // nodes[i] carries the i-th address given to makeGraph().
  std::vector<dov::node> nodes;
  // Filled by the run with latitude first, then longitude. A node that could not be located has no
  // entry.
  std::map<dov::node, LatLng> located;

  // Replaces the previous graph, so nodes and property pointers taken from it are invalid
  // afterwards; tests fetch their properties after this call. An empty string in the list makes a
  // node without an address.
  void makeGraph(const QStringList &addresses) {
    graph.reset(new dov::Graph());
    auto *address = graph->getProperty<dov::StringProperty>("address");
    nodes = graph->addNodes(static_cast<unsigned>(addresses.size()));
    for (int i = 0; i < addresses.size(); ++i) {
      address->setNodeValue(nodes[size_t(i)], addresses[i].toStdString());
    }
  }

  // Builds a new run object for each call and clears `located` first, so its size counts only what
  // this run found. Tests that shorten the back-off or call stop() need the run object itself and
  // build their own.
  void runOver(bool createLatAndLngProps = false) {
    located.clear();
    dov::AddressGeocodingRun(graph.get(), maps.get(), overlay, dialog)
        .run("address", createLatAndLngProps, QSize(800, 600), located);
  }

private slots:
  void initTestCase() {
    // As the graphics view sets them up: overlay and dialog as items of its scene.
    scene.reset(new QGraphicsScene());
    overlay = new ProgressWidgetGraphicsProxy();
    scene->addItem(overlay);
    overlay->hide();
    overlay->setZValue(2);
    dialog = new AddressSelectionDialog();
    QGraphicsProxyWidget *dialogItem = scene->addWidget(dialog, Qt::Dialog);
    // Hidden from the start, because User takes a visible dialog for a question. The depth of 3
    // puts it above the overlay's 2.
    dialogItem->hide();
    dialogItem->setZValue(3);
  }

  // A fresh service per test, so that each script starts from nothing.
  void init() {
    // The old page and service are released before the geocoder under them is replaced; resetting
    // the geocoder first would leave a live service on a deleted backend.
    maps.reset();
    service.reset();
    geocoder.reset(new ScriptedGeocoderBackend());
    service.reset(new mapservice::MapService(&tiles, geocoder.get()));
    maps.reset(new dov::ZelvaneMaps(nullptr, service.get()));
    maps->resize(400, 300);
    // The page loads asynchronously, so the event loop is spun for up to 10 seconds until it is
    // ready. A run started earlier would have no page to send its requests through.
    QTRY_VERIFY_WITH_TIMEOUT(maps->pageInit(), 10000);
    // The overlay and dialog outlive each page, so every new page has to be given them again.
    maps->setProgressWidget(overlay);
    maps->setAdresseSelectionDialog(dialog, dialog->graphicsProxyWidget());
  }

  void cleanupTestCase() {
    // The page was handed widgets that the scene owns, so it goes first. Resetting the scene then
    // deletes the overlay and the dialog.
    maps.reset();
    scene.reset();
  }

  // `looked` is the text that must reach the service, and an empty one means no request at all.
  // Quotes are stripped only as a pair: "\"Lyon" keeps its quote, while a single quote alone comes
  // down to nothing.
  void quotesAroundAddresses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("looked");
    QTest::newRow("enclosed") << "\"Lyon, France\""
                              << "Lyon, France";
    QTest::newRow("opening quote only") << "\"Lyon"
                                        << "\"Lyon";
    QTest::newRow("closing quote only") << "Lyon\""
                                        << "Lyon\"";
    QTest::newRow("one quote") << "\""
                               << "";
    QTest::newRow("two quotes") << "\"\""
                                << "";
    QTest::newRow("empty") << ""
                           << "";
    // A blank address is no request: the service would refuse it, and a refusal is retried.
    QTest::newRow("blank") << "   "
                           << "";
    QTest::newRow("line breaks and tabs") << "\n\t\r\n"
                                          << "";
    QTest::newRow("blank between quotes") << "\" \t \""
                                          << "";
  }

  void quotesAroundAddresses() {
    QFETCH(QString, text);
    QFETCH(QString, looked);
    makeGraph({text});
    // Any request gets this one match, so the number of located nodes depends only on whether a
    // request was made.
    geocoder->setFallback(
        ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    runOver();
    // An empty address is skipped silently: no request, no position.
    QCOMPARE(geocoder->addresses(), looked.isEmpty() ? QStringList() : QStringList{looked});
    QCOMPARE(located.size(), size_t(looked.isEmpty() ? 0 : 1));
  }

  // The middle node has no address and uses up no answer, so the two queued answers go to nodes 0
  // and 2. The latitude property exists beforehand with a value on that middle node, which shows
  // that the run writes into an existing property and leaves skipped nodes alone.
  void oneMatchLocatesAndWritesProperties() {
    makeGraph({QStringLiteral("Lyon, France"), QString(), QStringLiteral("Tokyo, Japan")});
    auto *latitude = graph->getProperty<dov::DoubleProperty>("latitude");
    latitude->setNodeValue(nodes[1], 12.5);
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Tokyo"), 35.68, 139.69)}));
    User user(dialog);
    runOver(true);
    QCOMPARE(located.size(), size_t(2));
    QCOMPARE(located.at(nodes[0]), LatLng(45.76, 4.83));
    QCOMPARE(located.at(nodes[2]), LatLng(35.68, 139.69));
    auto *longitude = graph->getProperty<dov::DoubleProperty>("longitude");
    QCOMPARE(latitude->getNodeValue(nodes[2]), 35.68);
    QCOMPARE(longitude->getNodeValue(nodes[2]), 139.69);
    // The node without an address keeps what it held.
    QCOMPARE(latitude->getNodeValue(nodes[1]), 12.5);
    // A single match is taken without a question, and the overlay is gone once the run is over.
    QVERIFY(user.dialogAddresses.isEmpty());
    QVERIFY(user.warnings.isEmpty());
    QVERIFY(!overlay->isVisible());
  }

  void propertiesCreatedEvenWhenNothingIsFound() {
    makeGraph({QStringLiteral("Nowhere at all")});
    // Nothing is read from this User; it is here to close a warning box, which would otherwise
    // block the run.
    User user(dialog);
    runOver(true);
    QVERIFY(located.empty());
    // The cast checks the type as well: a property of this name that holds anything but doubles
    // fails here.
    QVERIFY(dynamic_cast<dov::DoubleProperty *>(graph->getProperty("latitude")));
    QVERIFY(dynamic_cast<dov::DoubleProperty *>(graph->getProperty("longitude")));
  }

  void propertiesNotCreatedUnlessAsked() {
    makeGraph({QStringLiteral("Lyon")});
    geocoder->setFallback(
        ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    // No User is needed, since one usable match raises neither a question nor a warning.
    runOver(false);
    QCOMPARE(located.size(), size_t(1));
    QVERIFY(!graph->existProperty("latitude"));
    QVERIFY(!graph->existProperty("longitude"));
  }

  // The name "latitude" is already taken by a text property. The run must still locate the node,
  // but may neither replace that property nor write a number into it.
  void propertiesOfAnotherTypeAreLeftAlone() {
    makeGraph({QStringLiteral("Lyon")});
    graph->getProperty<dov::StringProperty>("latitude")->setNodeValue(nodes[0], "north");
    geocoder->setFallback(
        ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    runOver(true);
    QCOMPARE(located.size(), size_t(1));
    QCOMPARE(graph->getProperty<dov::StringProperty>("latitude")->getNodeValue(nodes[0]),
             std::string("north"));
  }

  // Covers a property that doesn't exist ("postal") and one that holds doubles ("number"). Both
  // runs must end before the first request, and before creating the latitude property although its
  // creation is asked for.
  void addressPropertyMissingOrNotText() {
    makeGraph({QStringLiteral("Lyon")});
    located[nodes[0]] = LatLng(1, 2);
    dov::AddressGeocodingRun(graph.get(), maps.get(), overlay, dialog)
        .run("postal", true, QSize(800, 600), located);
    graph->getProperty<dov::DoubleProperty>("number");
    dov::AddressGeocodingRun(graph.get(), maps.get(), overlay, dialog)
        .run("number", true, QSize(800, 600), located);
    QCOMPARE(geocoder->requestCount(), 0);
    QVERIFY(!graph->existProperty("latitude"));
  }

  // The warning is modal, so Lyon is reached only after User has closed the box. Comparing the
  // whole list of warnings also proves that there was just one, and the list of addresses that
  // Atlantis was not tried again.
  void noResultsWarnsOnceAndGoesOn() {
    makeGraph({QStringLiteral("Atlantis"), QStringLiteral("Lyon")});
    geocoder->enqueue(ScriptedGeocoderBackend::status(GeocodeStatus::ZeroResults));
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    User user(dialog);
    user.overlay = overlay;
    runOver();
    QCOMPARE(user.warnings,
             QStringList{QStringLiteral(
                 "Geolocalisation failed|No results were found for address : \nAtlantis")});
    QVERIFY(user.overlayHiddenWhileAsked);
    QCOMPARE(located.count(nodes[0]), size_t(0));
    QCOMPARE(located.at(nodes[1]), LatLng(45.76, 4.83));
    QCOMPARE(geocoder->addresses(), QStringList({"Atlantis", "Lyon"}));
  }

  // A request the service finds invalid is answered, not refused: one warning, no pause, no retry.
  // The warning and the overlay quote a long address only in part.
  void invalidRequestIsAnAnswerNotARefusal_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("odd address") << QStringLiteral("?!");
    QTest::newRow("1 MB address") << QString(1024 * 1024, QLatin1Char('x'));
  }

  void invalidRequestIsAnAnswerNotARefusal() {
    QFETCH(QString, address);
    makeGraph({address, QStringLiteral("Lyon")});
    geocoder->enqueue(ScriptedGeocoderBackend::status(GeocodeStatus::InvalidRequest));
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    auto *comment = overlay->widget()->findChild<QLabel *>(QStringLiteral("commentLabel"));
    // Sampled every 5 ms while the run blocks, as the overlay's label changes during the run and
    // its final text alone would not show the longest one.
    int longestComment = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this,
            [&] { longestComment = qMax(longestComment, comment->text().size()); });
    watch.start(5);
    User user(dialog);
    QElapsedTimer clock;
    clock.start();
    runOver();
    // A run that finishes in less than one back-off cannot have paused for one, which tells an
    // answer from a refusal.
    QVERIFY2(clock.elapsed() < dov::AddressGeocodingRun::kBackOffMs,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(geocoder->addresses(), QStringList({address, QStringLiteral("Lyon")}));
    QCOMPARE(user.warnings.size(), 1);
    QVERIFY(user.warnings[0].startsWith(QStringLiteral("Geolocalisation failed|")));
    // For "?!" left(100) is the whole address; for the long one it is the first 100 of 1,048,576
    // characters, and the limit of 400 shows that the rest was cut.
    QVERIFY(user.warnings[0].contains(address.left(100)));
    QVERIFY2(user.warnings[0].size() < 400, qPrintable(QString::number(user.warnings[0].size())));
    QVERIFY2(longestComment < 400, qPrintable(QString::number(longestComment)));
    QCOMPARE(located.count(nodes[0]), size_t(0));
    QCOMPARE(located.at(nodes[1]), LatLng(45.76, 4.83));
  }

  // "OK" without a match, or with a position that is none, is a failure for that node: it must not
  // take the position of the node before it.
  void okWithoutAUsableMatchIsAFailure_data() {
    QTest::addColumn<QVector<mapservice::GeocodeMatch>>("matches");
    QTest::newRow("no match") << QVector<mapservice::GeocodeMatch>();
    // Latitudes end at 90 degrees, so 95 is no position even though the status is OK.
    QTest::newRow("latitude past the pole")
        << QVector<mapservice::GeocodeMatch>{match(QStringLiteral("North"), 95, 10)};
  }

  void okWithoutAUsableMatchIsAFailure() {
    QFETCH(QVector<mapservice::GeocodeMatch>, matches);
    makeGraph({QStringLiteral("Lyon"), QStringLiteral("Nowhere")});
    auto *latitude = graph->getProperty<dov::DoubleProperty>("latitude");
    // A marker value: if the failed node took over Lyon's position, 45.76 would stand here instead
    // of 12.5.
    latitude->setNodeValue(nodes[1], 12.5);
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    geocoder->enqueue(ScriptedGeocoderBackend::ok(matches));
    User user(dialog);
    runOver(true);
    QCOMPARE(located.size(), size_t(1));
    QCOMPARE(located.count(nodes[1]), size_t(0));
    QCOMPARE(latitude->getNodeValue(nodes[1]), 12.5);
    QCOMPARE(user.warnings,
             QStringList{QStringLiteral("Geolocalisation failed|"
                                        "No results were found for address : \nNowhere")});
  }

  // Cancel in the address dialog ends the run: nothing more is asked or located.
  void secondPhaseEndsOnTheDialogsCancel() {
    makeGraph({QStringLiteral("Paris"), QStringLiteral("Paris")});
    geocoder->setFallback(ScriptedGeocoderBackend::ok(kParisMatches));
    User user(dialog);
    user.cancelOnDialog = true;
    runOver();
    QCOMPARE(user.dialogAddresses, QStringList{QStringLiteral("Paris")});
    // Two requests in the first phase, one per node, both put off because of their two matches.
    // The third repeats the first address for its dialog, and after Cancel the second node is not
    // asked for again.
    QCOMPARE(geocoder->requestCount(), 3);
    QVERIFY(located.empty());
    QVERIFY(!overlay->isVisible());
  }

  // The overlay stays up while the second phase waits for the service, and its Cancel ends the run.
  void secondPhaseEndsOnTheOverlaysCancel() {
    makeGraph({QStringLiteral("Paris"), QStringLiteral("Paris")});
    // The two queued answers serve the first phase, one per node. From the third request on the
    // fallback applies, so refusals occur only in the second phase.
    geocoder->enqueue(ScriptedGeocoderBackend::ok(kParisMatches));
    geocoder->enqueue(ScriptedGeocoderBackend::ok(kParisMatches));
    geocoder->setFallback(ScriptedGeocoderBackend::status(GeocodeStatus::OverQueryLimit));
    auto *cancel = overlay->widget()->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QElapsedTimer sinceClick;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
      // In the back-off after the second phase's first request.
      if (geocoder->requestCount() >= 3 && overlay->isVisible()) {
        // Stopped before the click, so that a later tick can neither click again nor restart the
        // clock.
        user.stop();
        QTest::mouseClick(cancel, Qt::LeftButton);
        sinceClick.start();
      }
    });
    user.start(20);
    const HangGuard guard("a second phase the service keeps refusing", std::chrono::seconds(25));
    runOver();
    QVERIFY(sinceClick.isValid());
    // Half a second is far less than the 3,5 second pause the overlay announces, so Cancel must
    // have cut the wait short and not merely been noticed after it.
    QVERIFY2(sinceClick.elapsed() < 500, qPrintable(QString::number(sinceClick.elapsed())));
    QCOMPARE(geocoder->requestCount(), 3);
    QVERIFY(located.empty());
    QVERIFY(!overlay->isVisible());
  }

  // A service that refuses ten times in a row ends the second phase, however many addresses wait.
  void secondPhaseGivesUpAfterTenRefusalsInARow() {
    makeGraph({QStringLiteral("Paris"), QStringLiteral("Paris"), QStringLiteral("Paris")});
    for (int i = 0; i < 3; ++i) {
      geocoder->enqueue(ScriptedGeocoderBackend::ok(kParisMatches));
    }
    geocoder->setFallback(ScriptedGeocoderBackend::status(GeocodeStatus::OverQueryLimit));
    User user(dialog);
    const HangGuard guard("a second phase the service keeps refusing", std::chrono::seconds(60));
    located.clear();
    dov::AddressGeocodingRun run(graph.get(), maps.get(), overlay, dialog);
    // Keeps the pauses between refusals at 10 ms, so the test needn't sit through the full
    // back-off each time.
    run.setBackOffMs(10);
    run.run("address", false, QSize(800, 600), located);
    // Three first-phase requests, then the refusals. A count kept per address would begin anew for
    // each of the three nodes and send up to three times as many.
    QCOMPARE(geocoder->requestCount(), 3 + dov::AddressGeocodingRun::kMaxRefusalsInARow);
    QVERIFY(located.empty());
    // One warning stands for the whole abandoned phase, not one per address left waiting.
    QCOMPARE(user.warnings.size(), 1);
    QVERIFY(user.warnings[0].startsWith(QStringLiteral("Geolocalisation failed|")));
  }

  // Deferred to the end, then asked: once for three equal addresses when the choice is
  // remembered, three times otherwise.
  void severalMatchesAskTheUser_data() {
    QTest::addColumn<bool>("remember");
    QTest::addColumn<int>("questions");
    QTest::newRow("remembered") << true << 1;
    QTest::newRow("asked each time") << false << 3;
  }

  void severalMatchesAskTheUser() {
    QFETCH(bool, remember);
    QFETCH(int, questions);
    // Lyon stands between the ambiguous addresses to show that they are put off: it must be
    // requested second, before any dialog appears.
    makeGraph({QStringLiteral("Paris"), QStringLiteral("Lyon"), QStringLiteral("Paris"),
               QStringLiteral("Paris")});
    // The first Paris and Lyon take the two queued answers. The other two Paris nodes and all
    // second-phase requests get the fallback.
    geocoder->enqueue(ScriptedGeocoderBackend::ok(kParisMatches));
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    geocoder->setFallback(ScriptedGeocoderBackend::ok(kParisMatches));
    User user(dialog);
    user.overlay = overlay;
    // Row 1 differs from User's default of 0, so the Texas position below proves that the chosen
    // row is the one used.
    user.pickRow = 1;
    user.remember = remember;
    runOver(true);
    QCOMPARE(user.dialogAddresses,
             QStringList(QVector<QString>(questions, QStringLiteral("Paris")).toList()));
    QVERIFY(user.overlayHiddenWhileAsked);
    // Three requests in the first phase, then one per question; Lyon before any question.
    QCOMPARE(geocoder->requestCount(), 4 + questions);
    QCOMPARE(geocoder->addresses().at(1), QStringLiteral("Lyon"));
    QCOMPARE(located.size(), size_t(4));
    // The three Paris nodes get the same position, including those settled by the remembered
    // choice without a dialog.
    for (size_t i : {0, 2, 3}) {
      QCOMPARE(located.at(nodes[i]), LatLng(33.6609, -95.5555));
    }
    QCOMPARE(graph->getProperty<dov::DoubleProperty>("longitude")->getNodeValue(nodes[3]),
             -95.5555);
  }

  void refusalBacksOffThenRetriesTheSameNode() {
    makeGraph({QStringLiteral("Lyon"), QStringLiteral("Tokyo")});
    // The refusal uses up one answer, so the retry of Lyon takes the next one and Tokyo the third.
    // If the run moved on instead, Tokyo would receive Lyon's match.
    geocoder->enqueue(ScriptedGeocoderBackend::status(GeocodeStatus::OverQueryLimit));
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Tokyo"), 35.68, 139.69)}));
    QStringList comments;
    QVector<int> progress;
    QElapsedTimer clock;
    QTimer watch;
    auto *bar = overlay->widget()->findChild<QProgressBar *>();
    auto *comment = overlay->widget()->findChild<QLabel *>(QStringLiteral("commentLabel"));
    QVERIFY(bar && comment);
    connect(&watch, &QTimer::timeout, this, [&] {
      // An entry is added only when the text changes, together with the bar's value at that
      // moment, so both lists share their indexes.
      if (comments.isEmpty() || comments.last() != comment->text()) {
        comments << comment->text();
        progress << bar->value();
      }
    });
    watch.start(20);
    clock.start();
    runOver();
    const qint64 elapsed = clock.elapsed();
    // Allows 100 ms for timers that fire a little early.
    QVERIFY2(elapsed >= dov::AddressGeocodingRun::kBackOffMs - 100,
             qPrintable(QString::number(elapsed)));
    QCOMPARE(geocoder->addresses(), QStringList({"Lyon", "Lyon", "Tokyo"}));
    QCOMPARE(located.size(), size_t(2));
    // While waiting the bar still shows the first node.
    const int waiting = int(comments.indexOf(
        QStringLiteral("Geocoding requests limit reached. \n Waiting 3,5 seconds ...")));
    QVERIFY2(waiting >= 0, qPrintable(comments.join(QLatin1Char('/'))));
    // The bar counts nodes from 1, and a refused request must not move it on.
    QCOMPARE(progress.at(waiting), 1);
  }

  void cancelStopsBeforeTheNextNodeButStillAsksForDeferredOnes() {
    makeGraph({QStringLiteral("Paris"), QStringLiteral("Lyon"), QStringLiteral("Tokyo"),
               QStringLiteral("Rome")});
    geocoder->enqueue(ScriptedGeocoderBackend::ok(kParisMatches));
    // Lyon's answer is held back for 300 ms, so the click at 150 ms falls into the wait for it.
    geocoder->enqueue(
        ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}, 300));
    geocoder->enqueue(ScriptedGeocoderBackend::ok(kParisMatches));
    auto *cancel = overlay->widget()->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QVERIFY(cancel);
    // Pressed while Lyon's answer is awaited.
    QTimer::singleShot(150, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    User user(dialog);
    runOver();
    // Tokyo and Rome are never requested. The second Paris is the request of the second phase,
    // which still runs for the node put off before Cancel.
    QCOMPARE(geocoder->addresses(), QStringList({"Paris", "Lyon", "Paris"}));
    QCOMPARE(user.dialogAddresses, QStringList{QStringLiteral("Paris")});
    // User keeps its default row 0 here, which is Paris in France.
    QCOMPARE(located.at(nodes[0]), LatLng(48.8566, 2.3522));
    QCOMPARE(located.count(nodes[2]), size_t(0));
    QCOMPARE(located.count(nodes[3]), size_t(0));
  }

  // stop() ends the run where it waits (here a pause of the second phase, which the service keeps
  // refusing) and hides the overlay; what was found before stays.
  void stopEndsTheRunWhereItWaits() {
    makeGraph({QStringLiteral("Lyon"), QStringLiteral("Paris")});
    geocoder->enqueue(ScriptedGeocoderBackend::ok({match(QStringLiteral("Lyon"), 45.76, 4.83)}));
    geocoder->enqueue(ScriptedGeocoderBackend::ok(kParisMatches));
    geocoder->setFallback(ScriptedGeocoderBackend::status(GeocodeStatus::OverQueryLimit));
    located.clear();
    dov::AddressGeocodingRun run(graph.get(), maps.get(), overlay, dialog);
    QTimer stopper;
    stopper.setSingleShot(true);
    // The lambda refers to the local run, which is declared before the timer and so outlives it.
    connect(&stopper, &QTimer::timeout, this, [&run] { run.stop(); });
    stopper.start(500);
    QElapsedTimer clock;
    clock.start();
    run.run("address", true, QSize(800, 600), located);
    // Well below the 3,5 second pause, so the wait itself was broken off. At 500 ms the run has
    // made three requests: Lyon, Paris, and Paris again, refused.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(geocoder->requestCount(), 3);
    // Lyon was located before the stop and has to remain in the table.
    QCOMPARE(located.size(), size_t(1));
    QCOMPARE(located.at(nodes[0]), LatLng(45.76, 4.83));
    QVERIFY(!overlay->isVisible());
  }

  void offlineGazetteerLocatesTheExampleCities() {
    dov::GraphFileError error;
    std::unique_ptr<dov::Graph> cities =
        dov::openGraphFile(DOV_SOURCE_DIR "/examples/cities-by-address.graphml", &error);
    QVERIFY(cities);
    // The fill colour is looked for in the rendered frame at the end. White borders and a plain
    // circle keep the pixel at a node's position inside the fill.
    const QRgb nodeColour = qRgb(220, 30, 30);
    cities->getProperty<dov::ColorProperty>("viewColor")
        ->setAllNodeValue(dov::Color(qRed(nodeColour), qGreen(nodeColour), qBlue(nodeColour)));
    cities->getProperty<dov::ColorProperty>("viewBorderColor")
        ->setAllNodeValue(dov::Color(255, 255, 255));
    cities->getProperty<dov::IntegerProperty>("viewShape")
        ->setAllNodeValue(dov::GlyphManager::Circle);

    // Declared after the graph, so the view is destroyed first and never shows a deleted graph.
    GeoSceneHarness harness(1000, 600);
    QVERIFY(harness.exposed());
    harness.view.setGraph(cities.get());
    // Watches the dialog of this view, not the one shared by the other tests.
    User user(harness.graphicsView->getAddressSelectionDialog());
    harness.graphicsView->createLayoutWithAddresses("address", true);

    auto *name = cities->getProperty<dov::StringProperty>("name");
    auto *latitude = cities->getProperty<dov::DoubleProperty>("latitude");
    auto *longitude = cities->getProperty<dov::DoubleProperty>("longitude");
    const auto &table = harness.graphicsView->getNodeLatLng();
    std::map<std::string, LatLng> byName;
    for (dov::node n : cities->nodes()) {
      if (table.count(n)) {
        byName[name->getNodeValue(n)] = table.at(n);
        // The properties and the view's table must agree exactly; a tolerance is only needed
        // against the rounded positions listed below.
        QCOMPARE(LatLng(latitude->getNodeValue(n), longitude->getNodeValue(n)), table.at(n));
      }
    }
    const std::vector<std::pair<std::string, LatLng>> expected = {
        {"Lyon", {45.76, 4.83}},    {"London", {51.51, -0.13}},   {"São Paulo", {-23.55, -46.63}},
        {"Tokyo", {35.69, 139.69}}, {"Sydney", {-33.87, 151.21}}, {"Montréal", {45.50, -73.57}}};
    for (const auto &[city, at] : expected) {
      QVERIFY2(byName.count(city), city.c_str());
      QVERIFY2(near(byName.at(city), at, 0.3), city.c_str());
    }
    // At most one city may stay without a position. The warnings are printed on failure, as they
    // name the addresses that were not found.
    QVERIFY2(table.size() >= cities->numberOfNodes() - 1, qPrintable(user.warnings.join('/')));

    harness.graphicsView->centerView();
    QTest::qWait(100);
    // The map plane is 720 units wide and is drawn 256 * 2^zoom pixels wide. At zoom 2 that is 720
    // / 1024, or about 0.7 units per pixel, so a node of ten pixels measures about 7 units. The
    // zoom is read after centerView(), which may change it.
    const double planeUnitsPerPixel =
        720.0 / (256 * std::pow(2.0, harness.map()->getCurrentMapZoom()));
    const float side = static_cast<float>(10 * planeUnitsPerPixel);
    cities->getProperty<dov::SizeProperty>("viewSize")
        ->setAllNodeValue(dov::Size(side, side, side));
    harness.view.viewTypeChanged(QStringLiteral("RoadMap"));
    if (!harness.waitForTiles()) {
      // Missing tiles only give a warning, since the checks below look at the nodes and not at the
      // map behind them.
      qWarning("the map's tiles did not all arrive");
    }
    // In this format each pixel reads back as opaque, like the colour made by qRgb().
    const QImage frame = harness.grabFrame().convertToFormat(QImage::Format_RGB32);
    QVERIFY(frame.save(GeoSceneHarness::outputPath(QStringLiteral("geocoded-cities.png"))));
    for (const auto &[city, at] : expected) {
      const dov::Coord pixel = harness.map()->getPixelPosOnScreenForLatLng(byName.at(city).first,
                                                                           byName.at(city).second);
      // Rounding down finds the pixel that contains the point. A position of -0.3 becomes -1 and
      // fails the check of the frame's bounds, where a plain cast would move it to 0.
      const QPoint p(qFloor(pixel.getX()), qFloor(pixel.getY()));
      QVERIFY2(frame.rect().contains(p), city.c_str());
      QVERIFY2(QColor(frame.pixel(p)) == QColor(nodeColour), city.c_str());
    }
  }
};

// Supplies a main() with a QApplication, which the widgets need. The moc output is included
// because the Q_OBJECT class is defined in this source file; User connects only lambdas and needs
// no such macro.
QTEST_MAIN(TestAddressGeocodingRun)
#include "tst_AddressGeocodingRun.moc"
