/*
 * Geocodes node addresses in two passes while the application's events keep running. The first
 * pass records clear answers and queues ambiguous addresses; the second goes through that queue
 * and lets the lookup ask the user. Since any wait may let the owner call stop() or the
 * application quit, the code tests the two ending flags after waiting, before it uses the graph or
 * the overlay again. The guarded pointers become null if their widgets are destroyed meanwhile.
 */
#include "views/ZelvaneMapsView/scene/AddressGeocodingRun.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <cmath>

#include "dovrel/core/Graph.h"
#include "dovrel/gui/UserMessages.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"
#include "views/ZelvaneMapsView/scene/UsableLatLng.h"
#include "views/ZelvaneMapsView/webmap/EventWait.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

namespace dov {

namespace {

const QColor kWorkingColor(Qt::green);
const QColor kWaitingColor(Qt::red);
// How often a pause looks at Cancel and at stop().
constexpr int kPauseTickMs = 20;
// The overlay and the warnings quote at most this many characters of an address.
constexpr int kShownAddressLength = 200;

// A count of -1 means no plural form; a count from 0 up replaces %n in the text.
QString translated(const char *text, int n = -1) {
  return QCoreApplication::translate("AddressGeocodingRun", text, nullptr, n);
}

// Addresses are stored as UTF-8, as every string of the graph.
QString addressText(const std::string &address) { return QString::fromStdString(address); }

// A page of text pasted by mistake would not fit a label.
QString shownAddress(const std::string &address) {
  // An address of 250 characters is shown as its first 200 followed by an ellipsis; the request
  // itself still gets the full text.
  const QString text = addressText(address);
  return text.size() <= kShownAddressLength ? text
                                            : text.left(kShownAddressLength) + QChar(0x2026);
}

} // namespace

std::string removeQuotesIfAny(const std::string &text) {
  // A lone quote is both first and last character and gives an empty text. Only one pair is
  // removed: seven characters "Paris" with quotes become the five between them.
  if (!text.empty() && text.front() == '"' && text.back() == '"') {
    return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
  }
  return text;
}

AddressGeocodingRun::AddressGeocodingRun(Graph *graph, ZelvaneMaps *zelvaneMaps,
                                         ProgressWidgetGraphicsProxy *progressWidget,
                                         AddressSelectionDialog *addressSelectionDialog)
    : graph(graph), zelvaneMaps(zelvaneMaps), progressWidget(progressWidget),
      addressSelectionDialog(addressSelectionDialog) {}

void AddressGeocodingRun::run(const std::string &addressPropertyName, bool createLatAndLngProps,
                              QSize viewSize, std::map<node, LatLng> &nodeLatLng) {
  if (!graph || !graph->existProperty(addressPropertyName)) {
    return;
  }
  addressProperty = dynamic_cast<StringProperty *>(graph->getProperty(addressPropertyName));
  if (!addressProperty) {
    return;
  }
  if (createLatAndLngProps) {
    latitudeProperty = graph->getProperty<DoubleProperty>("latitude");
    longitudeProperty = graph->getProperty<DoubleProperty>("longitude");
  }
  // A copy: the user may edit the graph while events are processed between requests.
  const std::vector<node> nodes = graph->nodes();
  showOverlay(viewSize);
  locateUnambiguous(nodes, nodeLatLng);
  // After stop() the owner may be tearing things down, so neither the overlay nor the graph is
  // used again.
  if (stopped) {
    return;
  }
  // Hiding is needed even though the second pass shows the overlay again: without it show() would
  // send no show event, and a Cancel of the first pass would end the second at once.
  progressWidget->hide();
  if (!quitting) {
    locateWithUserChoice(nodeLatLng);
  }
  if (!stopped) {
    progressWidget->hide();
  }
}

void AddressGeocodingRun::stop() {
  // The flag goes first, so that the run already sees it when the cancelled lookup returns. The
  // run itself ends later, as its waiting calls unwind.
  stopped = true;
  if (zelvaneMaps) {
    zelvaneMaps->cancelGeocodingLookup();
  }
  if (progressWidget) {
    progressWidget->hide();
  }
}

void AddressGeocodingRun::showOverlay(QSize viewSize) {
  progressWidget->setFrameColor(kWorkingColor);
  progressWidget->setProgress(0, static_cast<int>(graph->numberOfNodes()));
  const QRectF bounds = progressWidget->sceneBoundingRect();
  // Centres the overlay: in a view 800 wide, an overlay 300 wide starts at 400 - 150 = 250.
  progressWidget->setPos(viewSize.width() / 2 - bounds.width() * 0.5,
                         viewSize.height() / 2 - bounds.height() * 0.5);
  progressWidget->show();
}

void AddressGeocodingRun::showAddress(const std::string &address) {
  progressWidget->setComment(translated("Retrieving latitude and longitude for address : \n") +
                             shownAddress(address));
}

bool AddressGeocodingRun::cancelRequested() const {
  // A Cancel counts only while the overlay is up: showing it again clears the request.
  return progressWidget && progressWidget->isVisible() && progressWidget->cancelRequested();
}

void AddressGeocodingRun::locateUnambiguous(const std::vector<node> &nodes,
                                            std::map<node, LatLng> &nodeLatLng) {
  const int nbNodes = static_cast<int>(nodes.size());
  int nbNodesProcessed = 0;
  auto next = nodes.begin();
  node n;
  bool grabNextNode = true;
  // The second condition keeps the loop alive when the last node was refused: next is already at
  // the end, but that node still has to be repeated.
  while ((next != nodes.end() || !grabNextNode) && !ending() && !cancelRequested()) {
    if (grabNextNode) {
      n = *next++;
      ++nbNodesProcessed;
      progressWidget->setProgress(nbNodesProcessed, nbNodes);
    }
    // Reset before the skips below; otherwise a node deleted during the pause would be looked at
    // again forever.
    grabNextNode = true;
    if (!graph->isElement(n)) {
      continue;
    }
    // Read again on each attempt, so an address edited during a pause is the one sent.
    const std::string addr = removeQuotesIfAny(addressProperty->getNodeValue(n));
    // A blank address is no request: the service would refuse it.
    if (addressText(addr).trimmed().isEmpty()) {
      continue;
    }
    showAddress(addr);
    // Nodes already in the table keep their position and cost no request.
    if (nodeLatLng.find(n) == nodeLatLng.end()) {
      LatLng latLng;
      const std::string status = lookUp(addr, true, latLng);
      if (stopped || status == ZelvaneMaps::kCancelledStatus) {
        break;
      }
      if (status == "OK") {
        record(n, latLng, nodeLatLng);
      } else if (status == "MULTIPLE_RESULTS") {
        multipleResultsAddresses.emplace_back(n, addr);
      } else if (status == "ZERO_RESULTS" || status == "INVALID_REQUEST") {
        warnAboutAnswer(status, addr);
      } else {
        // Any other status counts as a refusal. This pass sets no limit on repeats; Cancel, stop()
        // or quitting ends them.
        backOff();
        grabNextNode = false;
      }
      if (stopped) {
        break;
      }
    }
    if (!EventWait::processPendingEvents()) {
      quitting = true;
    }
  }
}

void AddressGeocodingRun::locateWithUserChoice(std::map<node, LatLng> &nodeLatLng) {
  const int total = static_cast<int>(multipleResultsAddresses.size());
  if (total == 0) {
    return;
  }
  std::map<std::string, LatLng> addressesLatLngMap;
  // Up again for its Cancel while the service is awaited; showing it clears a Cancel of the
  // first phase, which ended that phase only.
  progressWidget->show();
  int refusalsInARow = 0;
  for (int i = 0; i < total && !ending() && !cancelRequested();) {
    // The reference stays valid across the waits because only the first pass appends to this list.
    const auto &[n, addr] = multipleResultsAddresses[static_cast<size_t>(i)];
    if (!graph->isElement(n)) {
      ++i;
      continue;
    }
    // Keys have lost their enclosing quotes, so a quoted and an unquoted spelling of one address
    // share a remembered choice.
    const auto remembered = addressesLatLngMap.find(addr);
    if (remembered != addressesLatLngMap.end()) {
      record(n, remembered->second, nodeLatLng);
      ++i;
      continue;
    }
    progressWidget->setProgress(i + 1, total);
    showAddress(addr);
    LatLng latLng;
    const std::string status = lookUp(addr, false, latLng);
    if (stopped || status == ZelvaneMaps::kCancelledStatus) {
      return;
    }
    if (status == "OK") {
      refusalsInARow = 0;
      record(n, latLng, nodeLatLng);
      if (addressSelectionDialog->rememberAddressChoice()) {
        addressesLatLngMap[addr] = latLng;
      }
      ++i;
    } else if (status == "ZERO_RESULTS" || status == "INVALID_REQUEST") {
      refusalsInARow = 0;
      warnAboutAnswer(status, addr);
      // Refusals one to nine each lead to a pause on the same entry; the tenth gives up. With 5
      // entries and i at 2, the warning counts 3, the current one included.
      ++i;
    } else if (++refusalsInARow >= kMaxRefusalsInARow) {
      warn(translated("The map service kept refusing requests: %n address(es) were left without "
                      "a position.",
                      total - i));
      return;
    } else {
      backOff();
    }
  }
}

std::string AddressGeocodingRun::lookUp(const std::string &address, bool skipMultipleResults,
                                        LatLng &latLng) {
  // Left as it is by a lookup that gives no position, and never usable.
  latLng = LatLng(std::nan(""), std::nan(""));
  const std::string status =
      zelvaneMaps->getLatLngForAddress(addressText(address), latLng, skipMultipleResults);
  // "OK" without a match, or with one that is no position, found nothing for this node.
  if (status == "OK" && !isUsableLatLng(latLng.first, latLng.second)) {
    return "ZERO_RESULTS";
  }
  return status;
}

void AddressGeocodingRun::record(node n, const LatLng &latLng, std::map<node, LatLng> &nodeLatLng) {
  nodeLatLng[n] = latLng;
  if (latitudeProperty && longitudeProperty) {
    latitudeProperty->setNodeValue(n, latLng.first);
    longitudeProperty->setNodeValue(n, latLng.second);
  }
}

void AddressGeocodingRun::warnAboutAnswer(const std::string &status, const std::string &address) {
  warn((status == "INVALID_REQUEST"
            ? translated("The map service refused the address as invalid (too long, for "
                         "instance) : \n")
            : translated("No results were found for address : \n")) +
       shownAddress(address));
}

void AddressGeocodingRun::warn(const QString &text) {
  // Noted before hiding, so that a warning does not bring up an overlay that was not shown.
  const bool overlayShown = progressWidget->isVisible();
  progressWidget->hide();
  showUserMessage(MessageKind::Warning, translated("Geolocalisation failed"), text);
  // The owner may have called stop() while the box was open; the overlay must then stay hidden.
  if (!stopped && overlayShown) {
    progressWidget->show();
  }
}

void AddressGeocodingRun::backOff() {
  progressWidget->setFrameColor(kWaitingColor);
  progressWidget->setComment(
      translated("Geocoding requests limit reached. \n Waiting 3,5 seconds ..."));
  if (QGraphicsScene *scene = progressWidget->scene()) {
    // An empty rectangle updates the whole scene, which is what makes the new band colour appear.
    scene->update(QRectF());
  }
  const EventWait::End end =
      EventWait::until([this] { return stopped || cancelRequested(); }, backOffMs, kPauseTickMs);
  // Keeps a quit noticed earlier, even if this pause ended for another reason.
  quitting = quitting || end == EventWait::End::Quitting;
  if (!stopped) {
    progressWidget->setFrameColor(kWorkingColor);
  }
}

} // namespace dov
