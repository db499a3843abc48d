/*
 * Checks the readers that turn tab-separated and sectioned text files into polygon maps, and the
 * thinning that writes a simplified copy of a sectioned file. Most tests write a small input into
 * a fixture folder, run a reader or the thinning on it, and compare a short description of the map
 * or the bytes of the copy. The folder belongs to the test object, so what one test leaves there
 * is still present for the next. Where printed text matters, the process's standard output is sent
 * to a file in that folder while the thinning runs.
 */
#include <QtTest>

#include <QDir>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

#include "dovrel/core/BoundingBox.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlComposite.h"
#include "views/ZelvaneMapsView/resources/ZelvaneMapViewResource.h"
#include "views/ZelvaneMapsView/scene/MapNodesToPolygons.h"
#include "views/ZelvaneMapsView/scene/MapPlane.h"
#include "views/ZelvaneMapsView/scene/PolygonFileLines.h"
#include "views/ZelvaneMapsView/scene/ReadCsvFile.h"
#include "views/ZelvaneMapsView/scene/ReadPolyFile.h"
#include "views/ZelvaneMapsView/scene/SimplifyPolyFile.h"
#include "FixtureFolder.h"
#include "support/FullDisk.h"
#include "support/HangGuard.h"

namespace {

// "name[ring sizes]" for every polygon of a map, in name order, line ends shown as "\n"; "null"
// for no map.
QString describe(const dov::GlComposite *map) {
  if (!map) {
    return QStringLiteral("null");
  }
  QStringList polygons;
  for (const auto &[name, entity] : map->getGlEntities()) {
    QStringList sizes;
    // The cast is unchecked, so this serves maps whose entities are complex polygons and nothing
    // else.
    for (const auto &ring : static_cast<dov::GlComplexPolygon *>(entity)->getPolygonSides()) {
      sizes << QString::number(ring.size());
    }
    // The escapes keep line ends that belong to a name visible: a polygon named "area" plus a line
    // feed, with rings of 3 and 4 vertices, reads area\n[3,4]. Without rings the brackets stay
    // empty.
    polygons << QString::fromStdString(name).replace('\n', QLatin1String("\\n")).replace(
                    '\r', QLatin1String("\\r")).replace('\t', QLatin1String("\\t")) +
                    '[' + sizes.join(',') + ']';
  }
  return polygons.join(' ');
}

// Bytes of a literal, NULs included.
template <std::size_t N> QByteArray bytes(const char (&literal)[N]) {
  // N counts the literal's closing NUL, which is left out; passing the length keeps the NULs
  // inside, where a plain conversion would stop at the first.
  return QByteArray(literal, static_cast<int>(N - 1));
}

// The first entity in the map, which must hold at least one. The number of entities is not checked
// here.
const dov::GlComplexPolygon *onlyPolygon(const dov::GlComposite *map) {
  return static_cast<dov::GlComplexPolygon *>(map->getGlEntities().begin()->second);
}

// Latitude and longitude are in degrees, in the order mapPlanePoint takes them.
struct Place {
  const char *name;
  double latitude;
  double longitude;
};

} // namespace

class TestPolygonMapFiles : public QObject {
  Q_OBJECT

  FixtureFolder folder;


  // The marker makes a file that cannot be opened fail a comparison visibly, where an empty result
  // would pass for an empty file.
  static QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

private slots:
  // Qt Test runs this once before the other tests. The resource has to be registered here because
  // the default map is read from a ":/" path.
  void initTestCase() {
    QVERIFY(folder.isValid());
    dov::initZelvaneMapViewResource();
  }

  void csvFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // The fields are an id, a latitude and a longitude, the angles in radians.
    const QByteArray square = "1\t0\t0\n1\t0\t0.1\n1\t0.1\t0.1\n1\t0.1\t0\n";
    QTest::newRow("last ring without a break") << square << "polygon[4]";
    // A change of id starts a new ring, not a new entity.
    QTest::newRow("two ids, one entity") << square + "2\t0.2\t0.2\n2\t0.2\t0.3\n2\t0.3\t0.3\n"
                                         << "polygon[4,3]";
    QTest::newRow("id line separates rings of one id")
        << QByteArray("1\t0\t0\n1\t0\t0.1\n1\t0.1\t0.1\n1\n1\t0.2\t0.2\n1\t0.2\t0.3\n1\t0.3\t0.3\n")
        << "polygon[3,3]";
    // The fourth line ends in a tab: it closes the ring and adds no vertex of its own, hence 3 and
    // not 4.
    QTest::newRow("trailing tab is a break")
        << QByteArray("1\t0\t0\n1\t0\t0.1\n1\t0.1\t0.1\n1\t0.1\t0\t\n1\t0.2\t0.2\n1\t0.2\t0.3\n1\t0.3\t0.3\n")
        << "polygon[3,3]";
    QTest::newRow("crlf line ends") << QByteArray(square).replace("\n", "\r\n") << "polygon[4]";
    // The second line counts as latitude 0 and is kept; dropping it would leave two vertices.
    QTest::newRow("text reads as 0") << QByteArray("x\t0\t0\nx\tabc\t0.1\nx\t0.1\t0.1\n") << "polygon[3]";
    QTest::newRow("blanks and comments only") << QByteArray("\n\n# nothing\n") << "null";
    QTest::newRow("empty file") << QByteArray() << "null";
    // Without tabs there are no coordinates to read, and the result is no map, not an empty one.
    QTest::newRow("comma separated") << QByteArray("1,0,0\n1,0,1\n1,1,1\n") << "null";
    // A pole has no finite ordinate on the map plane: such a point would spoil the map's bounds.
    QTest::newRow("pole gives no vertex")
        << square + "1\t1.5707963267948966\t0\n1\t-1.5707963267948966\t0\n" << "polygon[4]";
    // Unlike the rows that give null, this one gives a map whose polygon has no rings.
    QTest::newRow("binary noise") << bytes("\x00\x01\t\xff\t\x00\n\t\t\t\t")
                                  << "polygon[]";
  }

  void csvFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    std::unique_ptr<dov::GlComposite> map(dov::readCsvFile(folder.write("map.csv", content)));
    QCOMPARE(describe(map.get()), expected);
  }

  void csvVerticesAreMapPlanePointsOfRadians() {
    std::unique_ptr<dov::GlComposite> map(
        dov::readCsvFile(folder.write("one.csv", "7\t0.5\t1\n7\t-0.5\t-1\n7\t0\t2\n")));
    QVERIFY(map);
    const auto &ring = onlyPolygon(map.get())->getPolygonSides().at(0);
    // The file holds radians while mapPlanePoint takes degrees: 0.5 radians is about 28.65
    // degrees.
    const double degrees = 180 / M_PI;
    const dov::Coord north = dov::mapPlanePoint(0.5 * degrees, 1 * degrees);
    QCOMPARE(ring[0].x, north.x);
    QCOMPARE(ring[0].y, north.y);
    // Latitude -0.5 has to mirror 0.5, and the equator has to land on ordinate 0.
    QCOMPARE(ring[1].y, -north.y);
    QCOMPARE(ring[2].y, 0.f);
    QCOMPARE(onlyPolygon(map.get())->getFillColor(), dov::Color(0, 0, 0, 50));
    QCOMPARE(onlyPolygon(map.get())->getOutlineColor(), dov::Color(0, 0, 0, 255));
  }

  void missingCsvFileGivesNoMap() {
    QVERIFY(!dov::readCsvFile(folder.filePath("absent.csv")));
  }

  void polyFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    const QByteArray ring1 = "1\n 0 0\n 1 0\n 1 1\nEND\n";
    const QByteArray ring2 = "2\n 5 5\n 6 5\n 6 6\n 5 6\nEND\n";
    QTest::newRow("two sections, one polygon")
        << "area\n" + ring1 + ring2 + "END\n" << "area\\n[3,4]";
    // The "!" line gives a polygon of its own beside the area, and not a further ring of it. It is
    // described first because "!" sorts before letters.
    QTest::newRow("hole header starts a polygon")
        << "area\n" + ring1 + "!2\n 5 5\n 6 5\n 6 6\nEND\nEND\n" << "!2\\n[3] area\\n[3]";
    // The three vertices ahead of any name are kept as a ring and go to the first name that
    // follows.
    QTest::newRow("rings before the first name belong to it")
        << " 0 0\n 1 0\n 1 1\nfirst\n" + ring2 << "first\\n[3,4]";
    // A name is given up when another comes before it has any ring; the next row shows that the
    // last name of a file stays even so.
    QTest::newRow("name without rings replaced by the next")
        << "lost\nkept\n" + ring1 << "kept\\n[3]";
    QTest::newRow("last name kept without rings") << "a\n" + ring1 + "b\n" << "a\\n[3] b\\n[]";
    // The second polygon replaces the first, so its four vertices remain and the ring of three is
    // gone.
    QTest::newRow("same name twice: the later one")
        << "a\n" + ring1 + "a\n" + ring2 << "a\\n[4]";
    // An empty description stands for a map without polygons. It is not "null", and the test
    // insists that a map is returned.
    QTest::newRow("no name line") << ring1 << "";
    QTest::newRow("empty file") << QByteArray() << "";
    // A vertex line has to start with something other than a tab here. Both such lines are taken
    // as names, and the last replaces those before it, which had no rings.
    QTest::newRow("tab-separated vertices are names")
        << QByteArray("area\n1\n\t0\t0\n\t1\t0\nEND\n") << "\\t1\\t0\\n[]";
    // With the carriage return the line is no longer exactly END, so it becomes the name of an
    // empty polygon. The ring before it is still kept, and capitals sort before small letters.
    QTest::newRow("crlf: END is a name")
        << QByteArray("area\n" + ring1).replace("\n", "\r\n") << "END\\r\\n[] area\\r\\n[3]";
    QTest::newRow("several blanks, white space around numbers")
        << QByteArray("area\n1\n   0    0\n1\t  0\n 1 1\nEND\n") << "area\\n[3]";
    // The vertex 1 0 before the NUL counts and the xyz after it does not, which gives three
    // vertices.
    QTest::newRow("nul ends a line") << bytes("area\n1\n 0 0\n 1 0\x00xyz\n 1 1\nEND\n")
                                     << "area\\n[3]";
    // The blank before the line end leaves a piece of white space only, which is no number.
    // Non-finite numbers, or beyond the float range, or doubled beyond it: lines of vertices, none
    // of them kept.
    QTest::newRow("non-finite vertices dropped")
        << QByteArray("area\n1\n nan 1\n 0 0\n inf -inf\n 1 0\n 1e39 5\n 1 1\n 5 -1e39\n 2e38 1\nEND\n")
        << "area\\n[3]";
    QTest::newRow("name ending in a number and a blank")
        << "area 51 \n" + ring1 + "END\n" << "area 51 \\n[3]";
    QTest::newRow("name ending in a number and blanks, crlf")
        << QByteArray("area 51  \r\n1\r\n 0 0\r\n 1 0\r\n 1 1\r\n") << "area 51  \\r\\n[3]";
  }

  void polyFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    std::unique_ptr<dov::GlComposite> map(dov::readPolyFile(folder.write("map.poly", content)));
    QVERIFY(map);
    QCOMPARE(describe(map.get()), expected);
  }

  void polyVerticesOnTheMapPlane_data() {
    QTest::addColumn<QByteArray>("vertexLine");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // The longitude is doubled, -0.1 to -0.2, and the pole gets a finite ordinate. The
    // tab-separated reader differs: it drops a pole.
    QTest::newRow("north pole") << QByteArray("-0.1 90") << -0.2f << 1334.954833984375f;
    QTest::newRow("south pole held") << QByteArray("10 -90") << 20.f << -360.f;
    QTest::newRow("paris") << QByteArray("2.3522 48.8566") << dov::mapPlanePoint(48.8566, 2.3522).x
                           << dov::mapPlanePoint(48.8566, 2.3522).y;
    // The first number is the longitude, 1 doubled to 2. The latitude is the last one, 4.5,
    // doubled to 9 before the projection; 2 and 3 have no effect.
    QTest::newRow("last latitude wins") << QByteArray("1 2 3 4.5") << 2.f
                                        << static_cast<float>(dov::latitudeToMercator(9));
    // Latitude 20 doubled. The three rows that share it differ in the white space after the
    // number, which must not be taken for the latitude.
    const float latitude20 = static_cast<float>(dov::latitudeToMercator(40));
    QTest::newRow("trailing blank") << QByteArray("10 20 ") << 20.f << latitude20;
    QTest::newRow("trailing blanks and tab") << QByteArray(" 10  20 \t ") << 20.f << latitude20;
    QTest::newRow("trailing blank, crlf") << QByteArray("10 20 \r") << 20.f << latitude20;
  }

  void polyVerticesOnTheMapPlane() {
    QFETCH(QByteArray, vertexLine);
    QFETCH(float, x);
    QFETCH(float, y);
    // A ring needs three vertices to be kept: the tested one and two others.
    std::unique_ptr<dov::GlComposite> map(dov::readPolyFile(
        folder.write("vertex.poly", "area\n1\n" + vertexLine + "\n 100 1\n 101 2\nEND\nEND\n")));
    QVERIFY(map);
    const dov::Coord vertex = onlyPolygon(map.get())->getPolygonSides().at(0).at(0);
    QCOMPARE(vertex.x, x);
    QCOMPARE(vertex.y, y);
    QCOMPARE(vertex.z, 0.f);
  }

  void missingPolyFileGivesNoMap() {
    QVERIFY(!dov::readPolyFile(folder.filePath("absent.poly")));
  }

  // A world map of countries: cities lie inside, seas outside; the ring holding Paris is
  // metropolitan France's.
  void defaultMapHoldsTheCountries() {
    std::unique_ptr<dov::GlComposite> map(dov::readCsvFile(QStringLiteral(":/MAPAGR4.txt")));
    QVERIFY(map);
    QCOMPARE(map->getGlEntities().size(), size_t(1));
    QVERIFY(map->findGlEntity("polygon"));
    const dov::GlComplexPolygon *world = onlyPolygon(map.get());
    QVERIFY(world->getPolygonSides().size() > 200);
    const Place lands[] = {{"Paris", 48.8566, 2.3522},    {"Madrid", 40.4168, -3.7038},
                           {"Tokyo", 35.6762, 139.6503},  {"Kansas City", 39.1, -94.58},
                           {"Sydney", -33.87, 151.0},      {"Sao Paulo", -23.55, -46.63},
                           {"Nairobi", -1.29, 36.82},      {"Moscow", 55.75, 37.62},
                           {"Reykjavik", 64.13, -21.9},    {"Anchorage", 61.2, -149.9}};
    const Place seas[] = {{"Atlantic", 30, -40},      {"Pacific", 0, -140},
                          {"Indian Ocean", -20, 75},  {"Mediterranean", 35, 18},
                          {"Gulf of Mexico", 25.5, -90.5}, {"Caspian Sea", 42, 50.5}};
    for (const Place &land : lands) {
      const dov::Coord at = dov::mapPlanePoint(land.latitude, land.longitude);
      QVERIFY2(world->contains(at.x, at.y), land.name);
    }
    for (const Place &sea : seas) {
      const dov::Coord at = dov::mapPlanePoint(sea.latitude, sea.longitude);
      QVERIFY2(!world->contains(at.x, at.y), sea.name);
    }
    const dov::Coord paris = dov::mapPlanePoint(48.8566, 2.3522);
    // The checks above ask the polygon as a whole. Here the rings are tested singly, and exactly
    // one may hold Paris.
    int holding = 0;
    for (const auto &ring : world->getPolygonSides()) {
      if (!dov::ringContains(ring, paris)) {
        continue;
      }
      ++holding;
      dov::BoundingBox box;
      for (const dov::Coord &vertex : ring) {
        box.expand(vertex);
      }
      // A window from 41 to 51.5 degrees north and from 5.5 west to 10 east. If the ring also took
      // in land far overseas, the centre of its box would be pulled out of it.
      const dov::Coord west = dov::mapPlanePoint(41, -5.5), east = dov::mapPlanePoint(51.5, 10);
      QVERIFY(box.contains(box.center()));
      QVERIFY(box.center().x > west.x && box.center().x < east.x);
      QVERIFY(box.center().y > west.y && box.center().y < east.y);
    }
    QCOMPARE(holding, 1);
  }

  void simplifyPolyFileSnapsSharedVertices() {
    // Written in another order than the names sort: "a" is thinned first.
    const QString input = folder.write("borders.poly",
                                "b\n1\n 1 -1\n 0.2 0\n 1 -1\nEND\n"
                                "a\n1\n 0 0\n 0.2 0\n 1 0\n 1 1\n 0 0\nEND\nEND\n");
    QCOMPARE(captureStandardOutput([&] { dov::simplifyPolyFile(input, 0.5f); }),
             "create : " + folder.filePath("borders_0.5.poly").toLocal8Bit() + "\n");
    // In "a", 0.2 0 is nearer than 0.5 to 0 0 and is dropped. "b" has the same vertex, and there
    // it is written as 0 0, so that the two borders still meet.
    QCOMPARE(readAll(folder.filePath("borders_0.5.poly")),
             QByteArray("a\n1\n0 0\n1 0\n1 1\n0 0\nEND\nb\n1\n1 -1\n0 0\n1 -1\nEND\n"));
  }

  void simplifyPolyFileWithoutThinning() {
    const QString input =
        folder.write("repeats.poly", "area\n1\n 0 0\n 0 0\n 0.25 0\n 0.25 0\n 12345.678 1e-7\nEND\nEND\n");
    captureStandardOutput([&] { dov::simplifyPolyFile(input, 0); });
    // A definition of 0 still merges exact repeats: two times 0 0 becomes one. Coordinates are
    // written with six significant digits, so 12345.678 becomes 12345.7.
    QCOMPARE(readAll(folder.filePath("repeats_0.poly")),
             QByteArray("area\n1\n0 0\n0.25 0\n12345.7 1e-07\nEND\n"));
  }

  void simplifyPolyFileOfAMissingFileWritesNothing() {
    const QString input = folder.filePath("nothing.poly");
    QString errorText;
    // Starts as true so that the false checked below can only come from the call.
    bool written = true;
    QCOMPARE(captureStandardOutput([&] { written = dov::simplifyPolyFile(input, 0.5f, &errorText); }),
             QByteArray());
    QVERIFY(!written);
    QVERIFY2(errorText.contains("No such file"), qPrintable(errorText));
    QVERIFY(!QFile::exists(folder.filePath("nothing_0.5.poly")));
  }

  // The thinning reads its input by the reader's line rules.
  void simplifyPolyFileReadsLinesAsTheReaderDoes() {
    const QString input =
        folder.write("area51.poly", "area 51 \n1\n 0 0 \n nan 0\n 1 0 \n 1 1\t \nEND\nEND\n");
    bool written = false;
    captureStandardOutput([&] { written = dov::simplifyPolyFile(input, 0.5f); });
    QVERIFY(written);
    // The nan line is gone, the blanks and the tab after the numbers do no harm, and the blank
    // that ends the name is copied.
    QCOMPARE(readAll(folder.filePath("area51_0.5.poly")),
             QByteArray("area 51 \n1\n0 0\n1 0\n1 1\nEND\n"));
  }

  // A name line the reader ends without a line end (at the end of the file or at a NUL byte)
  // gets one in the copy, so that the next line is not glued to it.
  void simplifyPolyFileEndsEveryNameLine_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("copy");
    // The last END lacks its line end and so is read as a name. The copy holds it as a polygon
    // without rings, ahead of France in name order.
    QTest::newRow("END without a line end")
        << QByteArray("France\n1\n 0 0\n 1 0\n 1 1\nEND\nEND")
        << QByteArray("END\nFrance\n1\n0 0\n1 0\n1 1\nEND\n");
    // The name stops at the NUL, so the x is lost and a line end is added. The copy also keeps a
    // ring of only two vertices.
    QTest::newRow("name cut at a nul byte")
        << bytes("B\x00x\n1\n 0 0\n 1 0\nEND\nEND\n") << QByteArray("B\n1\n0 0\n1 0\nEND\n");
  }

  void simplifyPolyFileEndsEveryNameLine() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, copy);
    const QString path = folder.write("ends.poly", input);
    bool written = false;
    captureStandardOutput([&] { written = dov::simplifyPolyFile(path, 0.5f); });
    QVERIFY(written);
    QCOMPARE(readAll(folder.filePath("ends_0.5.poly")), copy);
  }

  void simplifyPolyFileNeverWritesOverItsInput_data() {
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QString>("outputName");
    // Without .poly in the file name the definition and the extension are appended, which still
    // makes a name other than the input's.
    QTest::newRow("no .poly in the name") << "map.txt" << "map.txt_0.5.poly";
    QTest::newRow("no extension") << "borders" << "borders_0.5.poly";
    QTest::newRow("upper case") << "MAP.POLY" << "MAP_0.5.POLY";
    QTest::newRow("mixed case") << "Map.Poly" << "Map_0.5.Poly";
    // The folder's own .poly stays as it is; changing it would point the copy at a folder that
    // does not exist.
    QTest::newRow("folder named .poly") << "maps.poly/area.poly" << "maps.poly/area_0.5.poly";
    // The definition goes in before both occurrences of .poly in the file name.
    QTest::newRow("twice in the name") << "a.poly.poly" << "a_0.5.poly_0.5.poly";
  }

  void simplifyPolyFileNeverWritesOverItsInput() {
    QFETCH(QString, inputName);
    QFETCH(QString, outputName);
    // One input lies in a subfolder, which has to exist before the file is written. For the other
    // rows the folder is already there, and mkpath succeeds.
    QVERIFY(QDir(folder.filePath(".")).mkpath(QFileInfo(folder.filePath(inputName)).path()));
    const QByteArray content = "area\n1\n 0 0\n 1 0\n 1 1\nEND\nEND\n";
    const QString input = folder.write(inputName, content);
    QString errorText;
    bool written = false;
    QCOMPARE(captureStandardOutput([&] { written = dov::simplifyPolyFile(input, 0.5f, &errorText); }),
             "create : " + folder.filePath(outputName).toLocal8Bit() + "\n");
    QVERIFY2(written, qPrintable(errorText));
    QCOMPARE(readAll(input), content);
    QCOMPARE(readAll(folder.filePath(outputName)), QByteArray("area\n1\n0 0\n1 0\n1 1\nEND\n"));
    // Removed so that no later row can find this copy and take it for its own, as could happen to
    // MAP.POLY and Map.Poly where file names ignore case.
    QVERIFY(QFile::remove(folder.filePath(outputName)));
  }

  // An output name that is a link to the input would write the copy over it.
  void simplifyPolyFileRefusesAnOutputThatIsItsInput() {
    const QByteArray content = "area\n1\n 0 0\n 1 0\n 1 1\nEND\nEND\n";
    const QString input = folder.write("linked.poly", content);
    const QString output = folder.filePath("linked_0.5.poly");
    QVERIFY(QFile::link(input, output));
    QString errorText;
    bool written = true;
    captureStandardOutput([&] { written = dov::simplifyPolyFile(input, 0.5f, &errorText); });
    QVERIFY(!written);
    QVERIFY2(errorText.contains("is the input"), qPrintable(errorText));
    QCOMPARE(readAll(input), content);
    // Removes the link; the input it points to stays.
    QVERIFY(QFile::remove(output));
  }

  // The disk fills up while the copy is written: the earlier copy stays as it was and the cause
  // is named.
  void simplifyPolyFileOnAFullDisk() {
    QByteArray content = "area\n1\n";
    // The vertices lie one unit apart, so a definition of 0.5 drops none of them and the copy
    // needs about 12900 bytes, three times the 4096 allowed below.
    for (int i = 0; i < 2000; ++i) {
      content += ' ' + QByteArray::number(i) + " 0\n";
    }
    const QString input = folder.write("full.poly", content + "END\nEND\n");
    const QByteArray earlier = "an earlier copy\n";
    const QString output = folder.write("full_0.5.poly", earlier);
    QString errorText;
    bool written = true;
    {
      // The input and the earlier copy are written before this block and read back after it, so
      // that just the thinning runs against the full disk.
      const FullDisk fullDisk(4096);
      QVERIFY(fullDisk.isActive());
      captureStandardOutput([&] { written = dov::simplifyPolyFile(input, 0.5f, &errorText); });
    }
    QVERIFY(!written);
    QVERIFY2(errorText.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(errorText));
    QCOMPARE(readAll(output), earlier);
    // No partly written file may remain under another name beginning with "full".
    QCOMPARE(QDir(folder.filePath(".")).entryList({"full*"}, QDir::Files),
             QStringList({"full.poly", "full_0.5.poly"}));
  }

  void simplifyPolyFileRefusesANonFiniteDefinition() {
    const QString input = folder.write("finite.poly", "area\n1\n 0 0\n 1 0\n 1 1\nEND\nEND\n");
    QString errorText;
    bool written = true;
    QCOMPARE(captureStandardOutput([&] { written = dov::simplifyPolyFile(input, NAN, &errorText); }),
             QByteArray());
    QVERIFY(!written);
    QVERIFY(!errorText.isEmpty());
    // The input alone is left: the refusal comes without creating an output file.
    QCOMPARE(QDir(folder.filePath(".")).entryList({"finite*"}, QDir::Files),
             QStringList({"finite.poly"}));
  }

  // A file beyond the size a polygon map may have is refused before it is read (a sparse file:
  // large, yet taking no disk), and so is a device that never ends.
  void oversizedInputsAreRefused_data() {
    QTest::addColumn<QString>("path");
    const QString sparse = folder.filePath("huge.poly");
    QFile file(sparse);
    // One byte over the limit. Growing the file by resize writes no data, so the large size costs
    // hardly any time.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(dov::PolygonFileLines::kMaxBytes + 1)) {
      qFatal("cannot make the sparse file %s", qPrintable(sparse));
    }
    QTest::newRow("sparse file over the limit") << sparse;
    // The device yields NUL bytes without end and never a line end, so neither the end of the
    // input nor a finished line can stop a reader; the limit has to.
    QTest::newRow("endless device") << "/dev/zero";
  }

  void oversizedInputsAreRefused() {
    QFETCH(QString, path);
    // Covers the three reads below together, so that one that never returns cannot stall the whole
    // run.
    const HangGuard guard("reading an oversized polygon file", std::chrono::seconds(60));
    QString csvError, polyError, simplifyError;
    std::unique_ptr<dov::GlComposite> csvMap(dov::readCsvFile(path, &csvError));
    QVERIFY(!csvMap);
    std::unique_ptr<dov::GlComposite> polyMap(dov::readPolyFile(path, &polyError));
    QVERIFY(!polyMap);
    bool written = true;
    QCOMPARE(captureStandardOutput([&] { written = dov::simplifyPolyFile(path, 0.5f, &simplifyError); }),
             QByteArray());
    QVERIFY(!written);
    for (const QString &errorText : {csvError, polyError, simplifyError}) {
      QVERIFY2(errorText.contains("larger than 64 MiB"), qPrintable(errorText));
    }
  }

private:
  // What `action` prints on the standard output.
  QByteArray captureStandardOutput(const std::function<void()> &action) {
    const QString path = folder.filePath("stdout.txt");
    // Text already buffered has to reach the real output now, or it would end up in the captured
    // file.
    std::fflush(stdout);
    // A second descriptor for the real output, which keeps it open while stdout is reopened on the
    // file. Mode "w" also empties the file, so earlier captures do not show up in this one.
    const int saved = dup(STDOUT_FILENO);
    if (!std::freopen(qPrintable(path), "w", stdout)) {
      qFatal("cannot redirect the standard output");
    }
    action();
    // Pushes what the action printed into the file before the descriptor is switched back; later
    // it would go to the real output and be missing from the result.
    std::fflush(stdout);
    // The stdout stream keeps writing to its descriptor, which now means the real output again.
    // The spare copy is then closed, or each call would leave one open.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return readAll(path);
  }
};

QTEST_GUILESS_MAIN(TestPolygonMapFiles)
#include "tst_PolygonMapFiles.moc"
