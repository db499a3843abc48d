/*
 * Turns a graph's properties into choices for locating its nodes. Filling the combo boxes keeps
 * only properties of the needed type that the framework does not use for drawing. The getters read
 * the widgets directly, so no second copy of a choice has to be kept in step. setGraph() has to
 * come before setLatLngGeoLocMethod(), which can select only names already listed.
 */
#include "views/ZelvaneMapsView/panels/GeolocalisationConfigWidget.h"

#include <algorithm>

#include "dovrel/core/Graph.h"

namespace {

// The framework's rendering properties: never a source of positions or addresses.
const char *const viewPropertiesName[] = {
    "viewBorderColor", "viewBorderWidth", "viewColor",     "viewLabel",    "viewLabelColor",
    "viewLabelPosition", "viewLayout",    "viewMetaGraph", "viewRotation", "viewSelection",
    "viewShape",       "viewSize",        "viewTexture",   "viewMetric"};
const unsigned nbViewProperties = sizeof(viewPropertiesName) / sizeof(viewPropertiesName[0]);
const std::vector<std::string> graphViewProperties(viewPropertiesName,
                                                   viewPropertiesName + nbViewProperties);

void fillComboBox(QComboBox *comboBox, const std::vector<std::string> &names) {
  // Clearing drops the earlier selection; Qt then selects the first item added, while an empty
  // list leaves the index at -1.
  comboBox->clear();
  for (const std::string &name : names)
    comboBox->addItem(QString::fromStdString(name));
}

} // namespace

std::vector<std::string> getGraphPropertiesListAccordingToType(dov::Graph *graph,
                                                               std::string typeName) {
  std::vector<std::string> names;
  // Without a graph the list is empty, so setGraph(nullptr) simply empties the combo boxes.
  if (!graph) {
    return names;
  }
  for (const std::string &name : graph->getProperties()) {
    if (std::find(graphViewProperties.begin(), graphViewProperties.end(), name) !=
        graphViewProperties.end())
      continue;
    if (graph->getProperty(name)->getTypename() == typeName)
      names.push_back(name);
  }
  return names;
}

GeolocalisationConfigWidget::GeolocalisationConfigWidget(QWidget *parent) : QWidget(parent) {
  setupUi(this);
  // Switching methods can toggle both buttons and so run the slot twice; it derives everything
  // from the address button's state, so the repeat changes nothing.
  connect(addressLocRB, SIGNAL(toggled(bool)), this, SLOT(enableDisableComboBoxes()));
  connect(latLngRB, SIGNAL(toggled(bool)), this, SLOT(enableDisableComboBoxes()));
}

void GeolocalisationConfigWidget::setGraph(dov::Graph *graph) {
  fillComboBox(addressPropCB, getGraphPropertiesListAccordingToType(graph, "string"));
  // One list serves both boxes, since the type alone does not tell a latitude from a longitude.
  const std::vector<std::string> doubles = getGraphPropertiesListAccordingToType(graph, "double");
  fillComboBox(latPropCB, doubles);
  fillComboBox(lngPropCB, doubles);
}

void GeolocalisationConfigWidget::setLatLngGeoLocMethod() {
  latLngRB->setChecked(true);
  // findText() gives -1 for a missing name, which clears the selection. The match is
  // case-sensitive: a property called "Latitude" is not picked.
  latPropCB->setCurrentIndex(latPropCB->findText(QStringLiteral("latitude"), Qt::MatchExactly |
                                                                                 Qt::MatchCaseSensitive));
  lngPropCB->setCurrentIndex(lngPropCB->findText(QStringLiteral("longitude"), Qt::MatchExactly |
                                                                                  Qt::MatchCaseSensitive));
}

bool GeolocalisationConfigWidget::geolocateByAddress() const { return addressLocRB->isChecked(); }

bool GeolocalisationConfigWidget::createLatAndLngProperties() const {
  return createLatLngPropsCB->isChecked();
}

std::string GeolocalisationConfigWidget::getAddressGraphPropertyName() const {
  return addressPropCB->currentText().toStdString();
}

std::string GeolocalisationConfigWidget::getLatitudeGraphPropertyName() const {
  return latPropCB->currentText().toStdString();
}

std::string GeolocalisationConfigWidget::getLongitudeGraphPropertyName() const {
  return lngPropCB->currentText().toStdString();
}

void GeolocalisationConfigWidget::enableDisableComboBoxes() {
  const bool byAddress = addressLocRB->isChecked();
  addressPropCB->setEnabled(byAddress);
  latPropCB->setEnabled(!byAddress);
  lngPropCB->setEnabled(!byAddress);
}
