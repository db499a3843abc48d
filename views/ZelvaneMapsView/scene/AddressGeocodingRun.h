#ifndef ZELVANEMAPSVIEW_ADDRESSGEOCODINGRUN_H
#define ZELVANEMAPSVIEW_ADDRESSGEOCODINGRUN_H

#include <QPointer>
#include <QSize>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dovrel/core/Element.h"

class AddressSelectionDialog;
class ProgressWidgetGraphicsProxy;

namespace dov {

class DoubleProperty;
class Graph;
class StringProperty;
class ZelvaneMaps;

// Locates the nodes of a graph from the postal addresses of a string property, one request at a
// time through the web map. Addresses with several matches wait for a second phase, so that the
// user is asked to choose only once the unambiguous ones are done; a choice can be remembered for
// equal addresses. A refused request is repeated after a 3.5 s pause; an address the service does
// not know or finds invalid, or an answer without a usable position, gives a warning and leaves
// its node unlocated. Progress and a Cancel button show in the overlay through both phases (Cancel
// ends the first phase, or the whole run in the second); the address dialog has a Cancel of its
// own that ends the run.
//
// The run waits on the stack of an event handler, letting every event through. Whatever those
// events do to its owner (closing the view, detaching the graph) must go through stop(); quitting
// the application ends the run as well.
class AddressGeocodingRun {
public:
  using LatLng = std::pair<double, double>;

  static constexpr int kBackOffMs = 3500;
  // The second phase ends after this many refusals in a row: the service is not answering.
  static constexpr int kMaxRefusalsInARow = 10;

  AddressGeocodingRun(Graph *graph, ZelvaneMaps *zelvaneMaps,
                      ProgressWidgetGraphicsProxy *progressWidget,
                      AddressSelectionDialog *addressSelectionDialog);

  // Fills `nodeLatLng` with every position found (and "latitude"/"longitude" when asked). The
  // overlay is centred in a view of `viewSize`. Nothing is located when the address property is
  // missing or not a string property; "latitude"/"longitude" of another type than double are left
  // alone.
  void run(const std::string &addressPropertyName, bool createLatAndLngProps, QSize viewSize,
           std::map<node, LatLng> &nodeLatLng);
  // Ends the run where it waits (for the service, in a pause, in the address dialog) and hides
  // the overlay. From then on the run touches nothing it was given: what was found so far stays
  // in the table and the properties.
  void stop();
  // The pause after a refused request (kBackOffMs unless set).
  void setBackOffMs(int ms) { backOffMs = ms; }

private:
  void locateUnambiguous(const std::vector<node> &nodes, std::map<node, LatLng> &nodeLatLng);
  void locateWithUserChoice(std::map<node, LatLng> &nodeLatLng);
  // The lookup's status, with "OK" only for a usable position in latLng.
  std::string lookUp(const std::string &address, bool skipMultipleResults, LatLng &latLng);
  void record(node n, const LatLng &latLng, std::map<node, LatLng> &nodeLatLng);
  // A warning box, with the overlay hidden meanwhile.
  void warn(const QString &text);
  void warnAboutAnswer(const std::string &status, const std::string &address);
  // Waits the back-off time with the band red, every event running; ends early on Cancel.
  void backOff();
  void showOverlay(QSize viewSize);
  void showAddress(const std::string &address);
  bool cancelRequested() const;
  bool ending() const { return stopped || quitting; }

  Graph *graph;
  QPointer<ZelvaneMaps> zelvaneMaps;
  QPointer<ProgressWidgetGraphicsProxy> progressWidget;
  QPointer<AddressSelectionDialog> addressSelectionDialog;
  StringProperty *addressProperty = nullptr;
  DoubleProperty *latitudeProperty = nullptr;
  DoubleProperty *longitudeProperty = nullptr;
  std::vector<std::pair<node, std::string>> multipleResultsAddresses;
  int backOffMs = kBackOffMs;
  bool stopped = false;
  bool quitting = false;
};

// The text without its enclosing double quotes, when it has them at both ends.
std::string removeQuotesIfAny(const std::string &text);

} // namespace dov

#endif
