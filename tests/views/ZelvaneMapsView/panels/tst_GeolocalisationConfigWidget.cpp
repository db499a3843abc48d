/*
 * Tests the panel that sets how a graph's nodes are located: by one address property, or by a
 * latitude and a longitude property. Most tests build a small graph with graphWith, pass it to
 * setGraph and compare the combo box contents with expected name lists. verifyMethodSide checks
 * that the radio buttons, geolocateByAddress and the enabled state of the boxes agree, after
 * clicks as well as after calls from code. The panel receives a raw pointer, so each test creates
 * its graphs before the panel and they are destroyed after it.
 */
#include <QtTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dovrel/core/Graph.h"
#include "views/ZelvaneMapsView/panels/GeolocalisationConfigWidget.h"

using Names = std::vector<std::string>;
// Property name and type name, as the graph would be given them.
using PropertyList = std::vector<std::pair<std::string, std::string>>;

// QFETCH and addColumn move values through Qt's meta-type system, which needs these declarations.
// The aliases are needed too: a type with a comma in its template arguments would be split into
// two macro arguments.
Q_DECLARE_METATYPE(PropertyList)
Q_DECLARE_METATYPE(Names)
Q_DECLARE_METATYPE(std::string)

namespace {

// The caller owns the graph and must keep it for as long as a panel uses the pointer from get().
std::unique_ptr<dov::Graph> graphWith(const PropertyList &properties) {
  auto graph = std::make_unique<dov::Graph>();
  graph->addNodes(3);
  // A pair holds name then type, while addPropertyOfType takes the type first, so the two are
  // swapped here. Properties go in as listed, which lets a row check that the panel sorts them.
  for (const auto &[name, type] : properties)
    graph->addPropertyOfType(type, name);
  return graph;
}

// Keeps the display order, so comparing the result checks sorting and duplicates as well as
// content.
Names items(const QComboBox *comboBox) {
  Names names;
  for (int i = 0; i < comboBox->count(); ++i)
    names.push_back(comboBox->itemText(i).toStdString());
  return names;
}

// Whether exactly the combo boxes of the checked method take input.
void verifyMethodSide(const GeolocalisationConfigWidget &panel, bool byAddress) {
  // A failing QCOMPARE returns from this helper only. The test is marked as failed, but the
  // calling test function carries on.
  QCOMPARE(panel.addressLocRB->isChecked(), byAddress);
  QCOMPARE(panel.latLngRB->isChecked(), !byAddress);
  QCOMPARE(panel.geolocateByAddress(), byAddress);
  QCOMPARE(panel.addressPropCB->isEnabled(), byAddress);
  QCOMPARE(panel.latPropCB->isEnabled(), !byAddress);
  QCOMPARE(panel.lngPropCB->isEnabled(), !byAddress);
  // Creating latitude and longitude properties is offered with both methods, so this box stays
  // enabled whichever side is active.
  QVERIFY(panel.createLatLngPropsCB->isEnabled());
}

} // namespace

class TestGeolocalisationConfigWidget : public QObject {
  Q_OBJECT

private slots:
  void freshPanel() {
    GeolocalisationConfigWidget panel;
    QCOMPARE(panel.objectName(), QStringLiteral("GeolocalisationConfigWidgetData"));
    QCOMPARE(panel.windowTitle(), QStringLiteral("Geoloc"));
    QCOMPARE(panel.size(), QSize(298, 576));
    verifyMethodSide(panel, true);
    QVERIFY(panel.createLatAndLngProperties());
    QCOMPARE(panel.genLayoutButton->text(), QStringLiteral("Generate Layout"));
    for (const QComboBox *comboBox : {panel.addressPropCB, panel.latPropCB, panel.lngPropCB})
      QCOMPARE(comboBox->count(), 0);
    // No graph was set, so the boxes are empty and the getters must give an empty string.
    QCOMPARE(panel.getAddressGraphPropertyName(), std::string());
    QCOMPARE(panel.getLatitudeGraphPropertyName(), std::string());
    QCOMPARE(panel.getLongitudeGraphPropertyName(), std::string());
  }

  void togglingTheMethodEnablesOneSide() {
    GeolocalisationConfigWidget panel;
    QTest::mouseClick(panel.latLngRB, Qt::LeftButton);
    verifyMethodSide(panel, false);
    QTest::mouseClick(panel.addressLocRB, Qt::LeftButton);
    verifyMethodSide(panel, true);
    // The box starts checked, so a single click clears it.
    QTest::mouseClick(panel.createLatLngPropsCB, Qt::LeftButton);
    QVERIFY(!panel.createLatAndLngProperties());
  }

  void propertyListsPerType_data() {
    QTest::addColumn<PropertyList>("properties");
    QTest::addColumn<Names>("strings");
    QTest::addColumn<Names>("doubles");
    // The expected lists are in alphabetical order, not in the order of insertion: "weight" is
    // added first but comes last. The strings viewLabel and viewTexture and the double viewMetric
    // are dropped although their types match.
    QTest::newRow("every type, rendering properties among them")
        << PropertyList{{"weight", "double"},     {"address", "string"},  {"population", "int"},
                        {"visited", "bool"},      {"lat", "double"},      {"lng", "double"},
                        {"viewColor", "color"},   {"viewLabel", "string"}, {"viewMetric", "double"},
                        {"viewLayout", "layout"}, {"viewSize", "size"},   {"position", "layout"},
                        {"city", "string"},       {"viewTexture", "string"}}
        << Names{"address", "city"} << Names{"lat", "lng", "weight"};
    // The type matches but the name is a rendering one, so the list ends up empty rather than
    // holding one entry.
    QTest::newRow("only a rendering double") << PropertyList{{"viewMetric", "double"}} << Names{}
                                             << Names{};
    // The type alone decides the list: "latitude" is stored as a string and is therefore offered
    // as an address.
    QTest::newRow("latitude held as text")
        << PropertyList{{"latitude", "string"}, {"longitude", "double"}} << Names{"latitude"}
        << Names{"longitude"};
    // Only the exact rendering names are left out.
    QTest::newRow("names like rendering ones")
        << PropertyList{{"viewLabels", "string"}, {"ViewMetric", "double"}}
        << Names{"viewLabels"} << Names{"ViewMetric"};
    QTest::newRow("no properties") << PropertyList{} << Names{} << Names{};
  }

  void propertyListsPerType() {
    QFETCH(PropertyList, properties);
    QFETCH(Names, strings);
    QFETCH(Names, doubles);
    const auto graph = graphWith(properties);
    // The free function is checked first, then the boxes against the same lists, so a failure
    // shows whether the filtering or the filling went wrong.
    QCOMPARE(getGraphPropertiesListAccordingToType(graph.get(), "string"), strings);
    QCOMPARE(getGraphPropertiesListAccordingToType(graph.get(), "double"), doubles);

    GeolocalisationConfigWidget panel;
    panel.setGraph(graph.get());
    QCOMPARE(items(panel.addressPropCB), strings);
    QCOMPARE(items(panel.latPropCB), doubles);
    QCOMPARE(items(panel.lngPropCB), doubles);
    // A filled box shows its first item.
    QCOMPARE(panel.getAddressGraphPropertyName(), strings.empty() ? std::string() : strings[0]);
    // Both coordinate boxes start on the same first item. In the first row latitude and longitude
    // therefore both read "lat" until another item is selected.
    QCOMPARE(panel.getLatitudeGraphPropertyName(), doubles.empty() ? std::string() : doubles[0]);
    QCOMPARE(panel.getLongitudeGraphPropertyName(), doubles.empty() ? std::string() : doubles[0]);
    // Filling the boxes must not change the method, which is still the initial one, by address.
    verifyMethodSide(panel, true);
  }

  void setGraphReplacesTheLists() {
    const auto first = graphWith({{"address", "string"}, {"lat", "double"}});
    const auto second = graphWith({{"town", "string"}, {"y", "double"}, {"x", "double"}});
    GeolocalisationConfigWidget panel;
    panel.setGraph(first.get());
    // Setting the same graph twice must not list its properties twice.
    panel.setGraph(first.get());
    QCOMPARE(items(panel.addressPropCB), Names{"address"});
    QCOMPARE(items(panel.latPropCB), Names{"lat"});
    panel.setGraph(second.get());
    QCOMPARE(items(panel.addressPropCB), Names{"town"});
    // The extra parentheses keep the comma inside the braces from being read as a macro argument
    // separator. "y" was added before "x", so this also checks the sorting.
    QCOMPARE(items(panel.lngPropCB), (Names{"x", "y"}));
    // Properties added later show only at the next setGraph.
    second->addPropertyOfType("string", "zip");
    QCOMPARE(items(panel.addressPropCB), Names{"town"});
    panel.setGraph(second.get());
    QCOMPARE(items(panel.addressPropCB), (Names{"town", "zip"}));
  }

  void setLatLngGeoLocMethod_data() {
    QTest::addColumn<PropertyList>("properties");
    QTest::addColumn<std::string>("latitude");
    QTest::addColumn<std::string>("longitude");
    // "altitude" sorts before "latitude", so a box merely left on its first item would fail this
    // row.
    QTest::newRow("both present among others")
        << PropertyList{{"altitude", "double"}, {"latitude", "double"}, {"longitude", "double"},
                        {"speed", "double"}}
        << std::string("latitude") << std::string("longitude");
    // The match needs the exact name and the double type. "Latitude" is in the box but is not
    // chosen, and the selection becomes empty instead of staying on the first item.
    QTest::newRow("latitude only as text, or in other case")
        << PropertyList{{"latitude", "string"}, {"Latitude", "double"}, {"longitude", "double"}}
        << std::string() << std::string("longitude");
    QTest::newRow("neither") << PropertyList{{"lat", "double"}, {"lng", "double"}}
                             << std::string() << std::string();
  }

  void setLatLngGeoLocMethod() {
    QFETCH(PropertyList, properties);
    QFETCH(std::string, latitude);
    QFETCH(std::string, longitude);
    const auto graph = graphWith(properties);
    GeolocalisationConfigWidget panel;
    panel.setGraph(graph.get());
    // Called after setGraph, so that the boxes already hold the names to choose from.
    panel.setLatLngGeoLocMethod();
    verifyMethodSide(panel, false);
    QCOMPARE(panel.getLatitudeGraphPropertyName(), latitude);
    QCOMPARE(panel.getLongitudeGraphPropertyName(), longitude);
    // An index of -1 means that nothing is selected. It must go together with the empty name, even
    // though the box still has items.
    QCOMPARE(panel.latPropCB->currentIndex() == -1, latitude.empty());
    QCOMPARE(panel.lngPropCB->currentIndex() == -1, longitude.empty());
  }

  void enableDisableComboBoxesFollowsTheRadioButtons() {
    GeolocalisationConfigWidget panel;
    // Out of step on purpose: the slot puts the boxes back in line with the method.
    panel.addressPropCB->setEnabled(false);
    panel.latPropCB->setEnabled(true);
    panel.enableDisableComboBoxes();
    verifyMethodSide(panel, true);
    // Checking the button from code, without a click or a call to the slot, has to switch the
    // boxes too.
    panel.latLngRB->setChecked(true);
    verifyMethodSide(panel, false);
  }
};

QTEST_MAIN(TestGeolocalisationConfigWidget)
#include "tst_GeolocalisationConfigWidget.moc"
