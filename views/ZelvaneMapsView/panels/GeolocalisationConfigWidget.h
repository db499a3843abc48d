#ifndef ZELVANEMAPSVIEW_GEOLOCALISATIONCONFIGWIDGET_H
#define ZELVANEMAPSVIEW_GEOLOCALISATIONCONFIGWIDGET_H

#include <QWidget>

#include <string>
#include <vector>

#include "ui_GeolocalisationConfigWidget.h"

namespace dov {
class Graph;
}

// The names of the graph's properties whose type name is exactly `typeName` ("string", "double"...),
// in the graph's order, leaving out the framework's rendering properties.
std::vector<std::string> getGraphPropertiesListAccordingToType(dov::Graph *graph,
                                                               std::string typeName);

// The panel where the user says where the nodes' positions come from: a string property of
// addresses to geocode, or two double properties of latitudes and longitudes. The view connects
// "Generate Layout" to its layout operation and reads the choices from here.
class GeolocalisationConfigWidget : public QWidget, public Ui::GeolocalisationConfigWidgetData {
  Q_OBJECT
public:
  explicit GeolocalisationConfigWidget(QWidget *parent = nullptr);

  // Lists the graph's string properties as addresses and its double properties as latitudes and
  // longitudes, replacing what the combo boxes held.
  void setGraph(dov::Graph *graph);
  // Selects the latitude/longitude method with the properties "latitude" and "longitude" (no
  // selection where the graph lacks one).
  void setLatLngGeoLocMethod();
  bool geolocateByAddress() const;
  bool createLatAndLngProperties() const;
  // Empty when the combo box has no selection.
  std::string getAddressGraphPropertyName() const;
  std::string getLatitudeGraphPropertyName() const;
  std::string getLongitudeGraphPropertyName() const;

public slots:
  // Only the combo boxes of the selected method take input.
  void enableDisableComboBoxes();
};

#endif
