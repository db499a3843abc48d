#include "views/ZelvaneMapsView/scene/AddressGeocodingRun.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QTimeLine>

#include "dovrel/core/Graph.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

namespace dov {

namespace {

const QColor kWorkingColor(Qt::green);
const QColor kWaitingColor(Qt::red);

QString translated(const char *text) {
  return QCoreApplication::translate("AddressGeocodingRun", text);
}

// Addresses are stored as UTF-8, as every string of the graph.
QString addressText(const std::string &address) { return QString::fromStdString(address); }

} // namespace

std::string removeQuotesIfAny(const std::string &text) {
  if (!text.empty() && text.front() == '"' && text.back() == '"') {
    return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
  }
  return text;
}

AddressGeocodingRun::AddressGeocodingRun(Graph *graph, ZelvaneMaps *zelvaneMaps,
                                         ProgressWidgetGraphicsProxy *progressWidget,
                                         AddressSelectionDialog *addressSelectionDialog,
                                         const bool &cancelGeocoding)
    : graph(graph), zelvaneMaps(zelvaneMaps), progressWidget(progressWidget),
      addressSelectionDialog(addressSelectionDialog), cancelGeocoding(cancelGeocoding) {}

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
  progressWidget->hide();
  locateWithUserChoice(nodeLatLng);
}

void AddressGeocodingRun::showOverlay(QSize viewSize) {
  progressWidget->setFrameColor(kWorkingColor);
  progressWidget->setProgress(0, static_cast<int>(graph->numberOfNodes()));
  const QRectF bounds = progressWidget->sceneBoundingRect();
  progressWidget->setPos(viewSize.width() / 2 - bounds.width() * 0.5,
                         viewSize.height() / 2 - bounds.height() * 0.5);
  progressWidget->show();
}

bool AddressGeocodingRun::stopRequested() const {
  return progressWidget->cancelRequested() || cancelGeocoding;
}

void AddressGeocodingRun::locateUnambiguous(const std::vector<node> &nodes,
                                            std::map<node, LatLng> &nodeLatLng) {
  const int nbNodes = static_cast<int>(nodes.size());
  int nbNodesProcessed = 0;
  LatLng latLng(0, 0);
  auto next = nodes.begin();
  node n;
  bool grabNextNode = true;
  while ((next != nodes.end() || !grabNextNode) && !stopRequested()) {
    if (grabNextNode) {
      n = *next++;
      ++nbNodesProcessed;
      progressWidget->setProgress(nbNodesProcessed, nbNodes);
    }
    grabNextNode = true;
    if (!graph->isElement(n)) {
      continue;
    }
    const std::string addr = removeQuotesIfAny(addressProperty->getNodeValue(n));
    if (addr.empty()) {
      continue;
    }
    progressWidget->setComment(translated("Retrieving latitude and longitude for address : \n") +
                               addressText(addr));
    if (nodeLatLng.find(n) == nodeLatLng.end()) {
      const std::string status = zelvaneMaps->getLatLngForAddress(addressText(addr), latLng, true);
      if (status == "OK") {
        record(n, latLng, nodeLatLng);
      } else if (status == "MULTIPLE_RESULTS") {
        multipleResultsAddresses.emplace_back(n, addr);
      } else if (status == "ZERO_RESULTS") {
        progressWidget->hide();
        warnNoResults(addr);
        progressWidget->show();
      } else {
        progressWidget->setFrameColor(kWaitingColor);
        progressWidget->setComment(
            translated("Geocoding requests limit reached. \n Waiting 3,5 seconds ..."));
        if (QGraphicsScene *scene = progressWidget->scene()) {
          scene->update(QRectF());
        }
        backOff();
        progressWidget->setFrameColor(kWorkingColor);
        grabNextNode = false;
      }
    }
    QCoreApplication::processEvents();
  }
}

void AddressGeocodingRun::locateWithUserChoice(std::map<node, LatLng> &nodeLatLng) {
  std::map<std::string, LatLng> addressesLatLngMap;
  LatLng latLng(0, 0);
  for (const auto &[n, addr] : multipleResultsAddresses) {
    if (cancelGeocoding) {
      return;
    }
    if (!graph->isElement(n)) {
      continue;
    }
    const auto remembered = addressesLatLngMap.find(addr);
    if (remembered != addressesLatLngMap.end()) {
      record(n, remembered->second, nodeLatLng);
      continue;
    }
    for (int refusals = 0; refusals <= kMaxRefusalsPerChoice && !cancelGeocoding; ++refusals) {
      if (zelvaneMaps->getLatLngForAddress(addressText(addr), latLng, false) == "OK") {
        record(n, latLng, nodeLatLng);
        if (addressSelectionDialog->rememberAddressChoice()) {
          addressesLatLngMap[addr] = latLng;
        }
        break;
      }
      if (refusals < kMaxRefusalsPerChoice) {
        backOff();
      }
    }
  }
}

void AddressGeocodingRun::record(node n, const LatLng &latLng, std::map<node, LatLng> &nodeLatLng) {
  nodeLatLng[n] = latLng;
  if (latitudeProperty && longitudeProperty) {
    latitudeProperty->setNodeValue(n, latLng.first);
    longitudeProperty->setNodeValue(n, latLng.second);
  }
}

void AddressGeocodingRun::warnNoResults(const std::string &address) {
  QMessageBox::warning(nullptr, translated("Geolocalisation failed"),
                       translated("No results were found for address : \n") + addressText(address),
                       QMessageBox::Ok, QMessageBox::NoButton);
}

void AddressGeocodingRun::backOff() {
  QTimeLine timeLine(kBackOffMs);
  timeLine.start();
  while (timeLine.state() == QTimeLine::Running) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

} // namespace dov
