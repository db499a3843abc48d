#ifndef ZELVANEMAPSVIEW_ADDRESSGEOCODINGRUN_H
#define ZELVANEMAPSVIEW_ADDRESSGEOCODINGRUN_H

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
// equal addresses. A refused request is repeated after a 3.5 s pause; an unknown address gives a
// warning and leaves its node unlocated. Progress and a Cancel button show in the overlay.
class AddressGeocodingRun {
public:
  using LatLng = std::pair<double, double>;

  static constexpr int kBackOffMs = 3500;
  // A second phase entry the service keeps refusing is given up after this many pauses: nothing
  // the user can press stops that phase, since the overlay is hidden meanwhile.
  static constexpr int kMaxRefusalsPerChoice = 10;

  // `cancelGeocoding` is read between requests: when it turns true the run ends at the next one.
  AddressGeocodingRun(Graph *graph, ZelvaneMaps *zelvaneMaps,
                      ProgressWidgetGraphicsProxy *progressWidget,
                      AddressSelectionDialog *addressSelectionDialog, const bool &cancelGeocoding);

  // Fills `nodeLatLng` with every position found (and "latitude"/"longitude" when asked). The
  // overlay is centred in a view of `viewSize`. Nothing is located when the address property is
  // missing or not a string property; "latitude"/"longitude" of another type than double are left
  // alone.
  void run(const std::string &addressPropertyName, bool createLatAndLngProps, QSize viewSize,
           std::map<node, LatLng> &nodeLatLng);

private:
  void locateUnambiguous(const std::vector<node> &nodes, std::map<node, LatLng> &nodeLatLng);
  void locateWithUserChoice(std::map<node, LatLng> &nodeLatLng);
  void record(node n, const LatLng &latLng, std::map<node, LatLng> &nodeLatLng);
  void warnNoResults(const std::string &address);
  // Lets every event run (repaints, the Cancel button, user input) for the back-off time.
  static void backOff();
  void showOverlay(QSize viewSize);
  bool stopRequested() const;

  Graph *graph;
  ZelvaneMaps *zelvaneMaps;
  ProgressWidgetGraphicsProxy *progressWidget;
  AddressSelectionDialog *addressSelectionDialog;
  const bool &cancelGeocoding;
  StringProperty *addressProperty = nullptr;
  DoubleProperty *latitudeProperty = nullptr;
  DoubleProperty *longitudeProperty = nullptr;
  std::vector<std::pair<node, std::string>> multipleResultsAddresses;
};

// The text without its enclosing double quotes, when it has them at both ends.
std::string removeQuotesIfAny(const std::string &text);

} // namespace dov

#endif
