#ifndef TESTS_SCENE_GEOSCENEHARNESS_H
#define TESTS_SCENE_GEOSCENEHARNESS_H

#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QGLWidget>
#include <QWebFrame>
#include <QtTest>

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFile.h"
#include "views/ZelvaneMapsView/scene/ZelvaneMapsGraphicsView.h"
#include "views/ZelvaneMapsView/view/ZelvaneMapsView.h"
#include "views/ZelvaneMapsView/webmap/ZelvaneMaps.h"

// The geographic view as the host builds it (setupUi, its graphics view shown), on the real
// offline map service, with a graph of the test's own. The graph outlives the graphics view.
class GeoSceneHarness {
public:
  explicit GeoSceneHarness(int width = 800, int height = 600) {
    view.setupUi();
    graphicsView = view.getZelvaneMapGraphicsView();
    graphicsView->resize(width, height);
    graphicsView->show();
  }
  GeoSceneHarness(const GeoSceneHarness &) = delete;
  GeoSceneHarness &operator=(const GeoSceneHarness &) = delete;
  // The host deletes the widget the view gave it.
  ~GeoSceneHarness() { delete graphicsView; }

  bool exposed() { return QTest::qWaitForWindowExposed(graphicsView); }

  dov::ZelvaneMaps *map() const { return graphicsView->getZelvaneMapsPage(); }

  QVariant js(const QString &script) const {
    return map()->getMainFrame()->evaluateJavaScript(script);
  }

  // Waits until the map's tile layer has every tile it asked for (or `timeoutMs` has passed).
  bool waitForTiles(int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    do {
      QTest::qWait(50);
      if (!js(QStringLiteral("map._tileLayers[map.getMapTypeId()].isLoading()")).toBool()) {
        // Images decoded on arrival are painted at the next repaint.
        QTest::qWait(100);
        return true;
      }
    } while (clock.elapsed() < timeoutMs);
    return false;
  }

  // Repaints the viewport now and reads the frame back before the buffers are swapped (after the
  // swap the back buffer is undefined).
  QImage grabFrame() {
    QGLWidget *gl = graphicsView->getGLWidget();
    gl->makeCurrent();
    const bool swap = (gl->*(&BufferSwap::autoBufferSwap))();
    (gl->*(&BufferSwap::setAutoBufferSwap))(false);
    graphicsView->viewport()->repaint();
    QImage frame = gl->grabFrameBuffer();
    (gl->*(&BufferSwap::setAutoBufferSwap))(swap);
    gl->swapBuffers();
    return frame;
  }

  // The bundled airports example; fails the calling test when it cannot be read.
  static std::unique_ptr<dov::Graph> openAirports() {
    dov::GraphFileError error;
    auto graph = dov::openGraphFile(DOV_SOURCE_DIR "/examples/us-airports.graphml", &error);
    if (!graph)
      qWarning("%s", error.text().c_str());
    return graph;
  }

  static QString outputPath(const QString &name) {
    const QString folder = QStringLiteral(DOV_BINARY_DIR "/tests/output/scene");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
  }

private:
  // Names QGLWidget's protected buffer-swap switch, so that a frame can be read before its swap.
  struct BufferSwap : QGLWidget {
    using QGLWidget::autoBufferSwap;
    using QGLWidget::setAutoBufferSwap;
  };

public:
  dov::Graph graph;
  dov::ZelvaneMapsView view{nullptr};
  dov::ZelvaneMapsGraphicsView *graphicsView = nullptr;
};

#endif
