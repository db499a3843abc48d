/*
 * Checks how a saved view state, a DataSet of loosely typed values, is turned into a record of
 * optional fields. Each case fills a DataSet, passes it to ViewStateRecord::read and looks at the
 * result, sharing nothing with the others. A value of the wrong type leaves its field unset,
 * whereas a mode number out of range is replaced by the road map.
 */
#include <QtTest>

#include "views/ZelvaneMapsView/scene/ViewStateRecord.h"

#include <climits>

using dov::Color;
using dov::DataSet;
using dov::ViewStateRecord;
using dov::ViewTypes;

// Lets the mode travel through a QVariant, which addColumn and QFETCH need for the data table.
Q_DECLARE_METATYPE(ViewTypes::ViewType)

class TestViewStateRecord : public QObject {
  Q_OBJECT

private slots:
  void aStoredModeReadsAsAMode_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<ViewTypes::ViewType>("mode");
    QTest::newRow("terrain") << 2 << ViewTypes::ZelvaneTerrain;
    QTest::newRow("globe") << 5 << ViewTypes::Globe;
    QTest::newRow("past the last mode") << 9 << ViewTypes::ZelvaneRoadMap;
    QTest::newRow("negative") << -1 << ViewTypes::ZelvaneRoadMap;
    QTest::newRow("smallest int") << INT_MIN << ViewTypes::ZelvaneRoadMap;
  }

  void aStoredModeReadsAsAMode() {
    QFETCH(int, stored);
    QFETCH(ViewTypes::ViewType, mode);
    DataSet record;
    record.set(ViewStateRecord::viewTypeKey, stored);
    const ViewStateRecord read = ViewStateRecord::read(record);
    // An out-of-range number still counts as a stored mode: the field is set, to the road map,
    // rather than left empty.
    QVERIFY(read.viewType.has_value());
    QCOMPARE(*read.viewType, mode);
  }

  void keysOfAnotherTypeReadAsAbsent() {
    DataSet record;
    record.set(ViewStateRecord::configurationKey, 1);
    // A double, though the same number stored as an int would read as the terrain mode: the type
    // has to match, with no conversion.
    record.set(ViewStateRecord::viewTypeKey, 2.0);
    record.set(ViewStateRecord::polygonsKey, std::string("France"));
    record.set(ViewStateRecord::camerasKey, DataSet());
    const ViewStateRecord read = ViewStateRecord::read(record);
    QVERIFY(!read.configuration && !read.viewType && !read.polygonColors && !read.cameras);
    QVERIFY(!ViewStateRecord::read(DataSet()).viewType);
  }

  void presentKeysAreReadAsStored() {
    DataSet panel;
    panel.set("polyFileType", 2);
    DataSet record;
    record.set(ViewStateRecord::configurationKey, panel);
    record.set(ViewStateRecord::camerasKey, std::string("<cameras/>"));
    const ViewStateRecord read = ViewStateRecord::read(record);
    QVERIFY(read.configuration && *read.configuration == panel);
    QVERIFY(read.cameras && *read.cameras == "<cameras/>");
  }

  void polygonColoursFollowTheFillColour() {
    const Color red(255, 0, 0, 128);
    const Color blue(0, 0, 255);
    // The four combinations of the two colours. A missing outline takes the fill colour, and a
    // missing fill is opaque black, even when an outline is given.
    DataSet fillOnly, outlineOnly, both, polygons;
    fillOnly.set(ViewStateRecord::fillColorKey, red);
    outlineOnly.set(ViewStateRecord::outlineColorKey, blue);
    both.set(ViewStateRecord::fillColorKey, blue);
    both.set(ViewStateRecord::outlineColorKey, red);
    // The trailing line break is part of the name and must survive reading.
    polygons.set("fill only\n", fillOnly);
    polygons.set("outline only", outlineOnly);
    polygons.set("both", both);
    polygons.set("empty", DataSet());
    // A colour where a nested DataSet belongs. This entry is skipped, so five entries give four
    // results.
    polygons.set("no record", red);
    DataSet record;
    record.set(ViewStateRecord::polygonsKey, polygons);
    const auto colors = ViewStateRecord::read(record).polygonColors;
    QVERIFY(colors.has_value());
    QCOMPARE(int(colors->size()), 4);
    const Color black(0, 0, 0, 255);
    // Returns a bool so that the QVERIFY at the call reports the failing polygon's line and ends
    // the case.
    const auto check = [&colors](const std::string &name, Color fill, Color outline) {
      const auto found = colors->find(name);
      return found != colors->end() && found->second.fill == fill &&
             found->second.outline == outline;
    };
    QVERIFY(check("fill only\n", red, red));
    QVERIFY(check("outline only", black, blue));
    QVERIFY(check("both", blue, red));
    QVERIFY(check("empty", black, black));
  }
};

// Only plain data is read here, so no application object is created.
QTEST_APPLESS_MAIN(TestViewStateRecord)
#include "tst_ViewStateRecord.moc"
