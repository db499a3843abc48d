#include <QFile>
#include <QTextStream>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "GeoSceneHarness.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlyphManager.h"

namespace {

struct Place {
  QString name;
  double latitude;
  double longitude;
  int weight;
};

// The gazetteer's cities and towns ("P" lines: name, latitude, longitude, prominence weight).
std::vector<Place> loadPlaces() {
  std::vector<Place> places;
  QFile file(QStringLiteral(DOV_SOURCE_DIR "/data/gazetteer.tsv"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return places;
  }
  QTextStream in(&file);
  in.setCodec("UTF-8");
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (!line.startsWith(QLatin1String("P\t"))) {
      continue;
    }
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() >= 5) {
      places.push_back({fields[1], fields[2].toDouble(), fields[3].toDouble(), fields[4].toInt()});
    }
  }
  return places;
}

// Web Mercator world pixels at a zoom level: only used to pick places near targets.
QPointF worldPixel(double latitude, double longitude, int zoom) {
  const double size = 256 * std::pow(2.0, zoom);
  const double s = std::sin(latitude * M_PI / 180);
  return QPointF((longitude + 180) / 360 * size,
                 (0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * size);
}

// The latitude of a row of world pixels at a zoom level whose world is `size` pixels high.
double latitudeAtWorldY(double y, double size) {
  return std::atan(std::sinh(M_PI * (1 - 2 * y / size))) * 180 / M_PI;
}

// The map is asked about coordinates written with six significant digits; nodes get the same
// coordinates, so that node and map pixel name one point.
double asWritten(double value) { return QString::number(value, 'g', 6).toDouble(); }

constexpr int kGlyphPixels = 11;
const QRgb kNodeColour = qRgb(255, 0, 255);

// How the view moves between placing the nodes and drawing them: maps a pixel of the final view
// to the pixel of the view in which the nodes were placed that showed the same point.
using Motion = std::function<QPointF(const QPointF &)>;

struct Measure {
  int nodes = 0;
  int places = 0;
  // Drawn glyph centroid against the map's pixel: exact up to the half pixel that hard-edged
  // rasterisation leaves along each axis.
  double worst = 0;
  // The camera's projection of the node's position against the map's pixel, unquantised.
  double worstProjected = 0;
  // Along x or y alone the hard-edged glyph's centroid is within half a pixel.
  double worstAlongAxis = 0;
  int inOtherCopies = 0;
  bool cornersSeen[4] = {false, false, false, false};
};

// The copies of the world on either side that a view of a zoomed-in map can show.
constexpr int kCopiesMeasured = 1;

} // namespace

// Every node of the graph must be drawn over the pixel the map itself gives for its latitude and
// longitude, wherever it lies on the view, after any way the map moves: the node's drawn glyph is
// found in the rendered frame and its centroid compared with the map's pixel.
class TestMapAlignment : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<GeoSceneHarness> scene;
  std::vector<Place> places;
  double worstOverall = 0;
  double worstProjectedOverall = 0;

  dov::ZelvaneMaps *map() { return scene->map(); }

  // A 5 x 4 grid of targets over the final view, corners 30 pixels from the edges (the top-left one
  // below the mode combo box); each gets the most prominent gazetteer place within 20 pixels, or
  // the target point itself where there is none (open sea).
  // `fixed` places get a node each as well, and grid targets near them are left out; with
  // `wrapped`, longitudes are written within [-180, 180) as data gives them, wherever the map shows
  // them.
  void placeNodes(const Motion &motion, QSize finalSize, int finalZoom,
                  const std::vector<Place> &fixed = {}, bool wrapped = false) {
    dov::Graph &graph = scene->graph;
    for (dov::node n : std::vector<dov::node>(graph.nodes())) {
      graph.delNode(n);
    }
    auto *latitudes = graph.getProperty<dov::DoubleProperty>("latitude");
    auto *longitudes = graph.getProperty<dov::DoubleProperty>("longitude");
    auto *names = graph.getProperty<dov::StringProperty>("name");
    const int zoom = map()->getCurrentMapZoom();
    const double inset = 30;
    const double stepX = (finalSize.width() - 2 * inset) / 4.0;
    const double stepY = (finalSize.height() - 2 * inset) / 3.0;
    const double reachInFinalView = 20;
    const double reach = reachInFinalView * std::pow(2.0, zoom - finalZoom);
    const int clearance = kGlyphPixels + static_cast<int>(reachInFinalView);
    const QRect covered = comboBoxRect().adjusted(-clearance, -clearance, clearance, clearance);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 5; ++column) {
        QPointF inFinalView(inset + column * stepX, inset + row * stepY);
        if (covered.contains(inFinalView.toPoint())) {
          inFinalView.setY(covered.bottom() + 1);
        }
        const QPointF before = motion(inFinalView);
        if (nearAnyOf(fixed, before, 3 * kGlyphPixels)) {
          continue;
        }
        const std::pair<double, double> target =
            map()->getLatLngForPixelPosOnScreen(qRound(before.x()), qRound(before.y()));
        const QPointF targetPixel = worldPixel(target.first, target.second, zoom);
        Place chosen{QStringLiteral("grid point"), target.first, target.second, -1};
        for (const Place &place : places) {
          const QPointF d = worldPixel(place.latitude, place.longitude, zoom) - targetPixel;
          if (place.weight > chosen.weight && std::hypot(d.x(), d.y()) < reach) {
            chosen = place;
          }
        }
        const dov::node n = graph.addNode();
        latitudes->setNodeValue(n, asWritten(chosen.latitude));
        longitudes->setNodeValue(
            n, asWritten(wrapped ? std::remainder(chosen.longitude, 360.0) : chosen.longitude));
        names->setNodeValue(n, chosen.name.toStdString());
      }
    }
    for (const Place &place : fixed) {
      const dov::node n = graph.addNode();
      latitudes->setNodeValue(n, place.latitude);
      longitudes->setNodeValue(n, place.longitude);
      names->setNodeValue(n, place.name.toStdString());
    }
    graph.getProperty<dov::ColorProperty>("viewColor")
        ->setAllNodeValue(dov::Color(qRed(kNodeColour), qGreen(kNodeColour), qBlue(kNodeColour)));
    graph.getProperty<dov::IntegerProperty>("viewShape")->setAllNodeValue(dov::GlyphManager::Square);
    graph.getProperty<dov::DoubleProperty>("viewBorderWidth")->setAllNodeValue(0);
    scene->graphicsView->createLayoutWithLatLngs("latitude", "longitude");
    // The same mode again: positions from the table, camera fitted to the map as it is now.
    scene->view.viewTypeChanged(QStringLiteral("RoadMap"));
  }

  // Whether one of the places, in any copy of the world the map repeats, lies within `distance`
  // pixels of `pixel`.
  bool nearAnyOf(const std::vector<Place> &places, const QPointF &pixel, double distance) {
    for (const Place &place : places) {
      for (int copy = -kCopiesMeasured; copy <= kCopiesMeasured; ++copy) {
        const dov::Coord p = map()->getPixelPosOnScreenForLatLng(place.latitude,
                                                                 place.longitude + 360 * copy);
        if (std::hypot(p.getX() - pixel.x(), p.getY() - pixel.y()) < distance) {
          return true;
        }
      }
    }
    return false;
  }

  // Where the mode combo box covers the view.
  QRect comboBoxRect() const {
    return scene->graphicsView
        ->mapFromScene(
            scene->graphicsView->getViewTypeComboBox()->graphicsProxyWidget()->sceneBoundingRect())
        .boundingRect();
  }

  // Node glyphs of a fixed size in pixels at the zoom shown.
  void sizeNodesForZoom() {
    const double planeUnitsPerPixel = 720.0 / (256 * std::pow(2.0, map()->getCurrentMapZoom()));
    const float side = static_cast<float>(kGlyphPixels * planeUnitsPerPixel);
    scene->graph.getProperty<dov::SizeProperty>("viewSize")->setAllNodeValue(
        dov::Size(side, side, side));
  }

  // Compares each node's drawn centre with the map's pixel for its coordinates.
  Measure measure(const QString &state) {
    sizeNodesForZoom();
    const QImage frame = scene->grabFrame().convertToFormat(QImage::Format_RGB32);
    frame.save(GeoSceneHarness::outputPath(QStringLiteral("alignment-%1.png").arg(state)));
    const QRect comboBox =
        comboBoxRect().adjusted(-kGlyphPixels, -kGlyphPixels, kGlyphPixels, kGlyphPixels);
    const dov::Graph &graph = scene->graph;
    const dov::Camera &camera =
        scene->graphicsView->getGlMainWidget()->getScene()->getLayer("Main")->getCamera();
    auto *latitudes = scene->graph.getProperty<dov::DoubleProperty>("latitude");
    auto *longitudes = scene->graph.getProperty<dov::DoubleProperty>("longitude");
    auto *names = scene->graph.getProperty<dov::StringProperty>("name");
    const int margin = kGlyphPixels;
    Measure result;
    for (dov::node n : graph.nodes()) {
      // The map repeats the world every 360 degrees: each copy it shows must have the node's glyph.
      for (int copy = -kCopiesMeasured; copy <= kCopiesMeasured; ++copy) {
        const dov::Coord expected = map()->getPixelPosOnScreenForLatLng(
            latitudes->getNodeValue(n), longitudes->getNodeValue(n) + 360 * copy);
        const QPoint pixel(qFloor(expected.getX()), qFloor(expected.getY()));
        if (pixel.x() < margin || pixel.y() < margin || pixel.x() >= frame.width() - margin ||
            pixel.y() >= frame.height() - margin || comboBox.contains(pixel)) {
          continue;
        }
        // The glyph's pixels near the map's pixel (a misplaced glyph is not found at all).
        double sumX = 0, sumY = 0;
        int count = 0;
        for (int y = pixel.y() - 2 * kGlyphPixels; y <= pixel.y() + 2 * kGlyphPixels; ++y) {
          for (int x = pixel.x() - 2 * kGlyphPixels; x <= pixel.x() + 2 * kGlyphPixels; ++x) {
            if (frame.valid(x, y) && frame.pixel(x, y) == kNodeColour) {
              sumX += x + 0.5;
              sumY += y + 0.5;
              ++count;
            }
          }
        }
        const QString name = QString::fromStdString(names->getNodeValue(n));
        if (count < kGlyphPixels * kGlyphPixels / 2) {
          qWarning("%s: %s at (%.1f, %.1f) is not drawn there", qPrintable(state), qPrintable(name),
                   expected.getX(), expected.getY());
          result.worst = std::numeric_limits<double>::infinity();
          continue;
        }
        const double errorX = std::fabs(sumX / count - expected.getX());
        const double errorY = std::fabs(sumY / count - expected.getY());
        result.worst = std::max(result.worst, std::hypot(errorX, errorY));
        result.worstAlongAxis = std::max({result.worstAlongAxis, errorX, errorY});
        const dov::Coord projected = camera.worldTo2DViewport(
            scene->graphicsView->getGeoLayout()->getNodeValue(n) +
            dov::Coord(static_cast<float>(720 * copy), 0, 0));
        result.worstProjected =
            std::max(result.worstProjected, double((projected - expected).norm()));
        ++result.nodes;
        if (name != QLatin1String("grid point")) {
          ++result.places;
        }
        const int corner = (expected.getX() > frame.width() / 2 ? 1 : 0) +
                           (expected.getY() > frame.height() / 2 ? 2 : 0);
        if (std::abs(expected.getX() - frame.width() / 2.0) > 0.35 * frame.width() &&
            std::abs(expected.getY() - frame.height() / 2.0) > 0.35 * frame.height()) {
          result.cornersSeen[corner] = true;
        }
        if (copy != 0) {
          ++result.inOtherCopies;
        }
      }
    }
    qInfo("%s: %d nodes (%d on places, %d in other copies of the world), worst error %.3f px "
          "drawn (%.3f px along an axis), %.4f px projected",
          qPrintable(state), result.nodes, result.places, result.inOtherCopies, result.worst,
          result.worstAlongAxis, result.worstProjected);
    worstOverall = std::max(worstOverall, result.worst);
    worstProjectedOverall = std::max(worstProjectedOverall, result.worstProjected);
    return result;
  }

  void check(const Measure &result, int minimumNodes, bool corners) {
    QVERIFY2(result.nodes >= minimumNodes, qPrintable(QString::number(result.nodes)));
    QVERIFY2(result.worst <= 1.0, qPrintable(QString::number(result.worst)));
    QVERIFY2(result.worstProjected <= 0.1, qPrintable(QString::number(result.worstProjected)));
    // Half a pixel of rasterisation, and a hundredth for the map's pixel of a coordinate that
    // falls on a pixel's edge.
    QVERIFY2(result.worstAlongAxis <= 0.51,
             qPrintable(QString::number(result.worstAlongAxis)));
    if (corners) {
      for (bool seen : result.cornersSeen) {
        QVERIFY(seen);
      }
    }
  }

  void showRegion(double latitude, double longitude, int zoom) {
    map()->setCurrentZoom(zoom);
    map()->setMapCenter(latitude, longitude);
    QCOMPARE(map()->getCurrentMapZoom(), zoom);
  }

  static QPointF stay(const QPointF &p) { return p; }

  void sendMouse(QEvent::Type type, QPoint position, Qt::MouseButtons buttons) {
    QMouseEvent event(type, position, map()->mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(map(), &event);
  }

  void sendWheel(int delta) {
    const QPoint centre(400, 300);
    QWheelEvent wheel(centre, map()->mapToGlobal(centre), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map(), &wheel);
  }

private slots:
  void initTestCase() {
    places = loadPlaces();
    QVERIFY(places.size() > 100000);
    scene.reset(new GeoSceneHarness(800, 600));
    QVERIFY(scene->exposed());
    scene->view.setGraph(&scene->graph);
  }

  void cleanupTestCase() {
    qInfo("worst alignment error over every state: %.3f px drawn (glyph centroid), %.4f px "
          "projected (camera)", worstOverall, worstProjectedOverall);
    scene.reset();
  }

  void zoomLevels_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("zoom");
    QTest::newRow("world, zoom 2") << 25.0 << 10.0 << 2;
    QTest::newRow("western Europe, zoom 5") << 46.5 << 2.5 << 5;
    QTest::newRow("Bordeaux, zoom 9") << 44.84 << -0.58 << 9;
    QTest::newRow("east of the antimeridian, zoom 5") << -38.0 << 176.0 << 5;
  }

  void zoomLevels() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, zoom);
    showRegion(latitude, longitude, zoom);
    placeNodes(stay, QSize(800, 600), zoom);
    QVERIFY(scene->waitForTiles());
    check(measure(QStringLiteral("zoom%1-%2").arg(zoom).arg(qRound(longitude))), 20, true);
  }

  void afterMouseDrag() {
    showRegion(46.5, 2.5, 5);
    const QPoint drag(137, -83);
    placeNodes([drag](const QPointF &p) { return p - QPointF(drag); }, QSize(800, 600), 5);
    sendMouse(QEvent::MouseButtonPress, QPoint(400, 300), Qt::LeftButton);
    sendMouse(QEvent::MouseMove, QPoint(470, 260), Qt::LeftButton);
    sendMouse(QEvent::MouseMove, QPoint(400, 300) + drag, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, QPoint(400, 300) + drag, Qt::NoButton);
    QVERIFY(scene->waitForTiles());
    check(measure(QStringLiteral("drag")), 16, true);
  }

  void afterWheelZooms() {
    showRegion(46.5, 2.5, 5);
    // Two notches in, one out: one level deeper, about the map's centre.
    placeNodes([](const QPointF &p) { return QPointF(400, 300) + (p - QPointF(400, 300)) / 2; },
               QSize(800, 600), 6);
    sendWheel(120);
    sendWheel(120);
    sendWheel(-120);
    QCOMPARE(map()->getCurrentMapZoom(), 6);
    QVERIFY(scene->waitForTiles());
    check(measure(QStringLiteral("wheel")), 16, true);
  }

  void afterResize() {
    showRegion(46.5, 2.5, 5);
    // An odd size: the map's centre pixel is then half a pixel off the view's centre.
    const QSize size(901, 657);
    placeNodes([size](const QPointF &p) {
      return p - QPointF(size.width(), size.height()) / 2 + QPointF(400, 300);
    }, size, 5);
    scene->graphicsView->resize(size);
    QTRY_COMPARE(scene->graphicsView->size(), size);
    QVERIFY(scene->waitForTiles());
    check(measure(QStringLiteral("resize")), 16, true);
    scene->graphicsView->resize(800, 600);
    QTRY_COMPARE(scene->graphicsView->size(), QSize(800, 600));
  }

  // Pans by a drag across longitude 180, eastwards and westwards, over places the antimeridian
  // passes (Fiji, the Bering Strait) and at the top and bottom edges of the square world. Node
  // longitudes are those of data, within [-180, 180): past 180 the map shows other copies of the
  // world, where the graph must be drawn too.
  void panAcrossTheAntimeridian_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("direction");
    const struct {
      const char *name;
      double latitude;
      std::vector<int> zooms;
    } regions[] = {{"Fiji", -16.8, {2, 5, 9, 12}},
                   {"Bering Strait", 65.9, {2, 9}},
                   {"north edge", 90, {2, 12}},
                   {"south edge", -90, {2, 12}}};
    for (const auto &region : regions) {
      for (int zoom : region.zooms) {
        for (int direction : {1, -1}) {
          QTest::addRow("%s, zoom %d, %s", region.name, zoom, direction > 0 ? "east" : "west")
              << region.latitude << zoom << direction;
        }
      }
    }
  }

  void panAcrossTheAntimeridian() {
    QFETCH(double, latitude);
    QFETCH(int, zoom);
    QFETCH(int, direction);
    const QSize size(800, 600);
    const double degreesShown = size.width() * 360 / (256 * std::pow(2.0, zoom));
    // At an edge of the world the view shows it a quarter of the view's height in.
    const double worldPixels = 256 * std::pow(2.0, zoom);
    const double edgeInset = size.height() / 4.0 - size.height() / 2.0;
    if (std::fabs(latitude) == 90) {
      const double fromEdge = latitude > 0 ? -edgeInset : worldPixels + edgeInset;
      latitude = latitudeAtWorldY(fromEdge, worldPixels);
    }
    // From 30 % of the view west of 180 to 30 % east of it, or the other way round about -180.
    showRegion(latitude, direction * (180 - 0.3 * degreesShown), zoom);
    const QPoint drag(-direction * qRound(0.6 * size.width()), 0);
    const std::vector<Place> fixed = {
        {QStringLiteral("Suva"), -18.14, 178.44, 0},
        {QStringLiteral("Nome"), 64.50, -165.41, 0},
        {QStringLiteral("Ushuaia"), -54.80, -68.30, 0},
        {QStringLiteral("Longyearbyen"), 78.22, 15.65, 0},
        {QStringLiteral("north edge, east"), 85.05, 179.9, 0},
        {QStringLiteral("north edge, west"), 85.05, -179.9, 0},
        {QStringLiteral("south edge, east"), -85.05, 179.9, 0},
        {QStringLiteral("south edge, west"), -85.05, -179.9, 0},
        {QStringLiteral("north pole"), 90, 180, 0},
        {QStringLiteral("south pole"), -90, -180, 0}};
    placeNodes([drag](const QPointF &p) { return p - QPointF(drag); }, size, zoom, fixed, true);
    const QString state = QStringLiteral("antimeridian-%1-z%2-%3")
                              .arg(QString::fromLatin1(QTest::currentDataTag()).section(',', 0, 0)
                                       .replace(' ', '-'))
                              .arg(zoom)
                              .arg(direction > 0 ? "east" : "west");
    // Halfway: the antimeridian in the middle of the view.
    const QPoint centre(size.width() / 2, size.height() / 2);
    sendMouse(QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, centre + drag / 2, Qt::LeftButton);
    QVERIFY(scene->waitForTiles());
    check(measure(state + QStringLiteral("-halfway")), 8, false);
    sendMouse(QEvent::MouseMove, centre + drag, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, centre + drag, Qt::NoButton);
    QVERIFY(scene->waitForTiles());
    // Past the antimeridian the map reports longitudes beyond +-180.
    const double centreLongitude =
        map()->getLatLngForPixelPosOnScreen(centre.x(), centre.y()).second;
    QVERIFY2(direction * centreLongitude > 180, qPrintable(QString::number(centreLongitude)));
    const Measure past = measure(state);
    // Targets beyond the world's edge and those near the fixed places are left out: the corners
    // may have no node.
    check(past, 16, false);
    QVERIFY(past.inOtherCopies > 0);
  }

  void afterPolygonAndBack() {
    showRegion(46.5, 2.5, 5);
    // The map takes over the region the polygon mode showed, which is its own.
    placeNodes(stay, QSize(800, 600), 5);
    scene->view.viewTypeChanged(QStringLiteral("Polygon"));
    scene->view.viewTypeChanged(QStringLiteral("RoadMap"));
    QVERIFY(map()->isVisible());
    QCOMPARE(map()->getCurrentMapZoom(), 5);
    QVERIFY(scene->waitForTiles());
    check(measure(QStringLiteral("polygon-roadmap")), 20, true);
  }
};

QTEST_MAIN(TestMapAlignment)
#include "tst_MapAlignment.moc"
