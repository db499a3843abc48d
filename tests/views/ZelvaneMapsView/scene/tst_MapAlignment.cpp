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
  bool cornersSeen[4] = {false, false, false, false};
};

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
  void placeNodes(const Motion &motion, QSize finalSize, int finalZoom) {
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
        longitudes->setNodeValue(n, asWritten(chosen.longitude));
        names->setNodeValue(n, chosen.name.toStdString());
      }
    }
    graph.getProperty<dov::ColorProperty>("viewColor")
        ->setAllNodeValue(dov::Color(qRed(kNodeColour), qGreen(kNodeColour), qBlue(kNodeColour)));
    graph.getProperty<dov::IntegerProperty>("viewShape")->setAllNodeValue(dov::GlyphManager::Square);
    graph.getProperty<dov::DoubleProperty>("viewBorderWidth")->setAllNodeValue(0);
    scene->graphicsView->createLayoutWithLatLngs("latitude", "longitude");
    // The same mode again: positions from the table, camera fitted to the map as it is now.
    scene->view.viewTypeChanged(QStringLiteral("RoadMap"));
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
      const dov::Coord expected =
          map()->getPixelPosOnScreenForLatLng(latitudes->getNodeValue(n), longitudes->getNodeValue(n));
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
      const double error = std::hypot(sumX / count - expected.getX(), sumY / count - expected.getY());
      result.worst = std::max(result.worst, error);
      const dov::Coord projected =
          camera.worldTo2DViewport(scene->graphicsView->getGeoLayout()->getNodeValue(n));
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
    }
    qInfo("%s: %d nodes (%d on places), worst error %.3f px drawn, %.4f px projected",
          qPrintable(state), result.nodes, result.places, result.worst, result.worstProjected);
    worstOverall = std::max(worstOverall, result.worst);
    worstProjectedOverall = std::max(worstProjectedOverall, result.worstProjected);
    return result;
  }

  void check(const Measure &result, int minimumNodes, bool corners) {
    QVERIFY2(result.nodes >= minimumNodes, qPrintable(QString::number(result.nodes)));
    QVERIFY2(result.worst <= 1.0, qPrintable(QString::number(result.worst)));
    QVERIFY2(result.worstProjected <= 0.1, qPrintable(QString::number(result.worstProjected)));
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
