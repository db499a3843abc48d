// The glyph table and the lines drawn for each edge shape.

#include "dovrel/ogl/graph/EdgeShape.h"
#include "dovrel/ogl/graph/GlyphGeometry.h"
#include "dovrel/ogl/graph/GlyphManager.h"

#include <QTest>

using dov::Coord;
using dov::GlyphManager;

// Qt Test runs the private slots as tests, except that a slot ending in _data only supplies the
// rows for the test it is named after.
class TestGlyphsAndEdgeShapes : public QObject {
  Q_OBJECT

private slots:
  void glyphTable_data();
  void glyphTable();
  void unknownGlyphs();
  void glyphOutlines_data();
  void glyphOutlines();
  void polylineAndStraightEdgesKeepTheirPoints();
  void curveThroughBendsPassesThroughEveryBend();
  void bezierCurveStaysInsideItsControlPolygon();
};

void TestGlyphsAndEdgeShapes::glyphTable_data() {
  QTest::addColumn<int>("id");
  QTest::addColumn<QString>("name");
  const char *names[] = {"2D - Circle",  "2D - Square", "2D - Triangle", "2D - Diamond",
                         "2D - Hexagon", "2D - Cross",  "3D - Sphere",   "3D - Cube"};
  // The position in the list is the expected id, so the order matters: "3D - Sphere" stands at
  // index 6 and must have id 6.
  for (int id = 0; id < 8; ++id)
    QTest::newRow(names[id]) << id << names[id];
}

void TestGlyphsAndEdgeShapes::glyphTable() {
  QFETCH(int, id);
  QFETCH(QString, name);
  const GlyphManager &glyphs = GlyphManager::getInst();
  // Checks the table in both directions, and that a known id is drawn as itself rather than
  // replaced by a fallback.
  QCOMPARE(glyphs.glyphId(name.toStdString()), id);
  QCOMPARE(QString::fromStdString(glyphs.glyphName(id)), name);
  QCOMPARE(GlyphManager::drawnGlyph(id), id);
}

void TestGlyphsAndEdgeShapes::unknownGlyphs() {
  const GlyphManager &glyphs = GlyphManager::getInst();
  // Differs from the real name "3D - Sphere" only in the case of one letter, so the lookup must be
  // case-sensitive.
  QCOMPARE(glyphs.glyphId("3D - sphere"), -1);
  QCOMPARE(glyphs.glyphId(""), -1);
  // The known ids run from 0 to 7, so 8 and -1 are the nearest misses on either side.
  QCOMPARE(glyphs.glyphName(8), std::string());
  QCOMPARE(glyphs.glyphName(-1), std::string());
  QCOMPARE(GlyphManager::drawnGlyph(42), static_cast<int>(GlyphManager::DefaultGlyph));
  QCOMPARE(GlyphManager::drawnGlyph(-3), static_cast<int>(GlyphManager::Circle));
  QCOMPARE(glyphs.glyphIds().size(), std::size_t(8));
}

void TestGlyphsAndEdgeShapes::glyphOutlines_data() {
  QTest::addColumn<int>("glyph");
  QTest::addColumn<float>("x");
  QTest::addColumn<float>("y");
  QTest::addColumn<bool>("inside");
  // Points lie in a box from -1 to 1 on both axes, y up. The round outlines are tested against
  // radius 1: 0.8 squared twice gives 1.28, which is outside.
  QTest::newRow("circle centre") << int(GlyphManager::Circle) << 0.f << 0.f << true;
  QTest::newRow("circle box corner") << int(GlyphManager::Circle) << 0.8f << 0.8f << false;
  QTest::newRow("square box corner") << int(GlyphManager::Square) << 0.99f << -0.99f << true;
  QTest::newRow("triangle base corner") << int(GlyphManager::Triangle) << -0.95f << -0.95f << true;
  QTest::newRow("beside the triangle's apex") << int(GlyphManager::Triangle) << 0.5f << 0.5f
                                              << false;
  QTest::newRow("diamond tip") << int(GlyphManager::Diamond) << 0.f << 0.98f << true;
  // The diamond ends where |x| + |y| = 1, and 0.6 + 0.6 = 1.2 is beyond it.
  QTest::newRow("diamond side") << int(GlyphManager::Diamond) << 0.6f << 0.6f << false;
  QTest::newRow("hexagon top vertex") << int(GlyphManager::Hexagon) << 0.f << 0.98f << true;
  // With a vertex at the top, the flat sides stand at x = cos 30° = 0.866, so 0.9 is just outside
  // although it is within the box.
  QTest::newRow("hexagon flat side") << int(GlyphManager::Hexagon) << 0.9f << 0.f << false;
  QTest::newRow("cross arm") << int(GlyphManager::Cross) << 0.95f << 0.3f << true;
  QTest::newRow("between cross arms") << int(GlyphManager::Cross) << 0.5f << 0.5f << false;
  QTest::newRow("sphere outline is a circle") << int(GlyphManager::Sphere) << 0.75f << 0.75f
                                              << false;
  // Just inside the hexagon's upper right vertex at about (0.866, 0.5).
  QTest::newRow("cube outline is a hexagon") << int(GlyphManager::Cube) << 0.86f << 0.49f << true;
}

void TestGlyphsAndEdgeShapes::glyphOutlines() {
  QFETCH(int, glyph);
  QFETCH(float, x);
  QFETCH(float, y);
  QFETCH(bool, inside);
  QCOMPARE(dov::GlyphGeometry::contains(glyph, x, y), inside);
}

void TestGlyphsAndEdgeShapes::polylineAndStraightEdgesKeepTheirPoints() {
  const std::vector<Coord> bent = {{0, 0}, {1, 2}, {3, 1}};
  QCOMPARE(dov::EdgeShape::curvePoints(dov::EdgeShape::Polyline, bent), bent);
  // An unknown shape id must behave like a polyline.
  QCOMPARE(dov::EdgeShape::curvePoints(12345, bent), bent);
  const std::vector<Coord> straight = {{0, 0}, {5, 5}};
  // Without bends there is nothing to curve, so both curve shapes must return the two ends alone,
  // with no samples added.
  QCOMPARE(dov::EdgeShape::curvePoints(dov::EdgeShape::CurveThroughBends, straight), straight);
  QCOMPARE(dov::EdgeShape::curvePoints(dov::EdgeShape::BezierCurve, straight), straight);
}

void TestGlyphsAndEdgeShapes::curveThroughBendsPassesThroughEveryBend() {
  // Like a globe arc: two bends high above the ends.
  const std::vector<Coord> points = {{50, 0, 0}, {65, 37.5f, 0}, {37.5f, 65, 0}, {0, 50, 0}};
  const std::vector<Coord> curve =
      dov::EdgeShape::curvePoints(dov::EdgeShape::CurveThroughBends, points);
  QVERIFY(curve.size() > 8);
  QCOMPARE(curve.front(), points.front());
  QCOMPARE(curve.back(), points.back());
  // The ends are compared above, so only the inner points are looked up. A bend must itself be one
  // of the samples; a curve passing close by fails.
  for (std::size_t bend = 1; bend + 1 < points.size(); ++bend)
    QVERIFY(std::find(curve.begin(), curve.end(), points[bend]) != curve.end());
  // Smooth: no sample turns sharply against the previous one.
  for (std::size_t i = 1; i + 1 < curve.size(); ++i) {
    const Coord a = curve[i] - curve[i - 1], b = curve[i + 1] - curve[i];
    // The dot product over both lengths is the cosine of the turn. Cosine falls as the angle
    // grows, so "greater than" limits the turn to 0.35 radians, about 20 degrees. Two equal
    // samples in a row would divide zero by zero and fail too.
    QVERIFY2(a.dot(b) / (a.norm() * b.norm()) > std::cos(0.35f), qPrintable(QString::number(i)));
  }
}

void TestGlyphsAndEdgeShapes::bezierCurveStaysInsideItsControlPolygon() {
  const std::vector<Coord> points = {{0, 0}, {5, 10}, {10, 0}};
  const std::vector<Coord> curve = dov::EdgeShape::curvePoints(dov::EdgeShape::BezierCurve, points);
  QVERIFY(curve.size() > 4);
  QCOMPARE(curve.front(), points.front());
  QCOMPARE(curve.back(), points.back());
  // Height along this curve is 20t(1 - t), which peaks at 5 for t = 0.5. Samples may miss the
  // peak: the 0.2 allowed below accepts a nearest sample up to 0.1 away in t.
  float top = 0;
  for (const Coord &p : curve) {
    QVERIFY(p.y >= 0 && p.y <= 5.0001f);
    top = std::max(top, p.y);
  }
  // A quadratic curve reaches half the height of its middle control point.
  QVERIFY(std::fabs(top - 5) < 0.2f);
}

// The class is declared in a .cpp file, so the moc output has to be included below for its
// meta-object to be built.
QTEST_MAIN(TestGlyphsAndEdgeShapes)
#include "tst_GlyphsAndEdgeShapes.moc"
