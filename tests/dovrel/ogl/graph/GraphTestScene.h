#ifndef TESTS_DOVREL_OGL_GRAPH_GRAPHTESTSCENE_H
#define TESTS_DOVREL_OGL_GRAPH_GRAPHTESTSCENE_H

// A small graph drawn in a 200 x 200 scene where one world unit is 10 pixels, (0, 0) in the
// middle and y up: glyphs of every kind, a border, a polyline and a curve through a bend.

#include "dovrel/ogl/OglTestSupport.h"

#include "dovrel/core/Graph.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlSceneZoomAndPan.h"
#include "dovrel/ogl/graph/EdgeShape.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"
#include "dovrel/ogl/graph/GlyphManager.h"

namespace graphtest {

using dov::Color;
using dov::Coord;

inline const QColor kBackground(255, 255, 255);

struct TestGraph {
  dov::Graph graph;
  dov::node circle, square, triangle, sphere, hexagon;
  dov::edge straight, bent, curved;

  TestGraph() {
    auto *layout = graph.getProperty<dov::LayoutProperty>("viewLayout");
    auto *size = graph.getProperty<dov::SizeProperty>("viewSize");
    auto *shape = graph.getProperty<dov::IntegerProperty>("viewShape");
    auto *color = graph.getProperty<dov::ColorProperty>("viewColor");
    auto *border = graph.getProperty<dov::ColorProperty>("viewBorderColor");
    auto *borderWidth = graph.getProperty<dov::DoubleProperty>("viewBorderWidth");
    auto add = [&](Coord at, float width, int glyph, Color fill) {
      const dov::node n = graph.addNode();
      layout->setNodeValue(n, at);
      size->setNodeValue(n, dov::Size(width, width, width));
      shape->setNodeValue(n, glyph);
      color->setNodeValue(n, fill);
      return n;
    };
    circle = add({-6, 6}, 3, dov::GlyphManager::Circle, Color(220, 0, 0));
    square = add({6, 6}, 3, dov::GlyphManager::Square, Color(0, 200, 0));
    triangle = add({-6, -6}, 3, dov::GlyphManager::Triangle, Color(0, 0, 220));
    sphere = add({6, -6}, 4, dov::GlyphManager::Sphere, Color(240, 200, 0));
    hexagon = add({0, 0}, 2, dov::GlyphManager::Hexagon, Color(150, 0, 150));
    border->setNodeValue(square, Color(0, 0, 255));
    borderWidth->setNodeValue(square, 2);

    color->setAllEdgeValue(Color(90, 90, 90));
    straight = graph.addEdge(circle, square);
    bent = graph.addEdge(triangle, sphere);
    layout->setEdgeValue(bent, {Coord(0, -2)});
    curved = graph.addEdge(circle, triangle);
    layout->setEdgeValue(curved, {Coord(-9, 0)});
    shape->setEdgeValue(curved, dov::EdgeShape::CurveThroughBends);
  }
};

// Adds the composite to a layer "Main" whose 2D camera shows x and y from -10 to 10.
inline dov::GlLayer *unitScene(dov::GlMainWidget &widget, dov::GlGraphComposite *composite) {
  dov::GlScene *scene = widget.getScene();
  scene->setBackgroundColor(Color(255, 255, 255));
  dov::GlLayer *layer = scene->createLayer("Main");
  layer->setCamera(new dov::Camera(scene, Coord(0, 0, 0), Coord(0, 0, 10), Coord(0, 1, 0), 0.5,
                                   10, false));
  scene->setViewport(0, 0, 200, 200);
  dov::GlSceneZoomAndPan(scene, dov::BoundingBox(Coord(-10, -10, 0), Coord(10, 10, 0)), "Main", 1)
      .zoomAndPanAnimationStep(1);
  layer->addGlEntity(composite, "Graph");
  return layer;
}

// The pixel whose centre is nearest world point (x, y) in unitScene.
inline QPoint pixelOf(float x, float y) {
  return QPoint(static_cast<int>(std::floor(100 + x * 10)),
                static_cast<int>(std::floor(100 - y * 10)));
}

inline void savePicture(const QImage &image, const QString &name) {
  ogltest::savePicture(image, name, "ogl/graph");
}

} // namespace graphtest

#endif
