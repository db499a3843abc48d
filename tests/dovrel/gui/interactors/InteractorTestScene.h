#ifndef TESTS_DOVREL_GUI_INTERACTORS_INTERACTORTESTSCENE_H
#define TESTS_DOVREL_GUI_INTERACTORS_INTERACTORTESTSCENE_H

// A shown 200 x 200 GlMainWidget drawing a small graph, where one world unit is 10 pixels, (0, 0)
// is the middle and y goes up, and the synthetic mouse and key events a user would make on it.

#include "dovrel/core/Graph.h"
#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/GLInteractorComposite.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <memory>

namespace guitest {

using dov::Coord;

// Nodes a (-5, 5), b (5, 5) and c (0, -5), 2 units wide; the edge ab runs straight along y = 5.
struct InteractorScene {
  dov::Graph graph;
  dov::node a, b, c;
  dov::edge ab;
  dov::GlMainWidget widget;
  dov::LayoutProperty *layout = nullptr;
  dov::BooleanProperty *selection = nullptr;

  // False when the widget could not be shown.
  bool setUp() {
    layout = graph.getProperty<dov::LayoutProperty>("viewLayout");
    selection = graph.getProperty<dov::BooleanProperty>("viewSelection");
    graph.getProperty<dov::SizeProperty>("viewSize")->setAllNodeValue(dov::Size(2, 2, 2));
    a = graph.addNode();
    b = graph.addNode();
    c = graph.addNode();
    layout->setNodeValue(a, Coord(-5, 5));
    layout->setNodeValue(b, Coord(5, 5));
    layout->setNodeValue(c, Coord(0, -5));
    ab = graph.addEdge(a, b);

    widget.resize(200, 200);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
      return false;
    dov::GlScene *scene = widget.getScene();
    scene->setViewport(0, 0, 200, 200);
    dov::GlLayer *layer = scene->createLayer("Main");
    layer->setCamera(
        new dov::Camera(scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5, 10, false));
    dov::GlSceneZoomAndPan(scene, dov::BoundingBox(Coord(-10, -10, 0), Coord(10, 10, 0)), "Main", 1)
        .zoomAndPanAnimationStep(1);
    layer->addGlEntity(new dov::GlGraphComposite(&graph), "Graph");
    return true;
  }

  // The standard interactor of that name, constructed and installed on the widget.
  std::unique_ptr<dov::GLInteractorComposite> install(const std::string &name) {
    std::unique_ptr<dov::GLInteractorComposite> tool(
        dov::PluginLister::instance()->getPluginObject<dov::GLInteractorComposite>(name, nullptr));
    if (tool) {
      tool->construct();
      tool->install(&widget);
    }
    return tool;
  }

  // The widget pixel over world point (x, y).
  static QPoint pixel(float x, float y) {
    return QPoint(static_cast<int>(std::floor(100 + x * 10)),
                  static_cast<int>(std::floor(100 - y * 10)));
  }

  void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, modifiers);
    QCoreApplication::sendEvent(&widget, &event);
  }
  void press(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
  }
  void release(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
    mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
  }
  void moveTo(const QPoint &at, Qt::MouseButtons held = Qt::LeftButton) {
    mouse(QEvent::MouseMove, at, Qt::NoButton, held);
  }
  void click(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             Qt::MouseButton button = Qt::LeftButton) {
    press(at, modifiers, button);
    release(at, modifiers, button);
  }
  // Press, moves in a few steps, release: a drag as a hand would make it.
  void drag(const QPoint &from, const QPoint &to,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    press(from, modifiers);
    for (int step = 1; step <= 4; ++step)
      moveTo(from + (to - from) * step / 4);
    release(to, modifiers);
  }
  // A double click as Qt delivers it: press, release, double click, release.
  void doubleClick(const QPoint &at) {
    click(at);
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    release(at);
  }
  void key(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }
};

inline bool near(const Coord &a, const Coord &b, float tolerance = 0.15f) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance &&
         std::abs(a.z - b.z) <= tolerance;
}

inline QByteArray describe(const Coord &c) {
  return QString("(%1, %2, %3)").arg(c.x).arg(c.y).arg(c.z).toUtf8();
}

} // namespace guitest

#endif
