/*
 * Looks up the graph and drawing properties behind a widget, and converts between widget pixels,
 * viewport pixels and world points. The constructor fills the pointers from the scene's graph
 * composite; if there is none, they stay null and isValid returns false. Conversions go through
 * viewportScale and the camera, while picking asks the widget and keeps only hits in this graph.
 */
#include "dovrel/gui/interactors/GraphInScene.h"

#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"

namespace dov {

GraphInScene::GraphInScene(GlMainWidget *widget) : widget(widget) {
  // A null widget is accepted here, but the other members use it unchecked, so isValid must be
  // tested first.
  GlGraphComposite *composite = widget ? widget->getScene()->getGlGraphComposite() : nullptr;
  if (!composite || !composite->getGraph())
    return;
  GlGraphInputData *input = composite->getInputData();
  graph = composite->getGraph();
  layoutProperty = input->getElementLayout();
  sizeProperty = input->getElementSize();
  selectionProperty = input->getElementSelection();
}

Camera &GraphInScene::camera() const { return widget->getScene()->getGraphCamera(); }

QPointF GraphInScene::viewportScale(GlMainWidget *widget) {
  // The size test also prevents a division by zero below.
  if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
    return QPointF(1, 1);
  const std::array<int, 4> &viewport = widget->getScene()->getViewport();
  // A viewport 1600 wide on a widget 800 wide gives 2: toWorld turns x = 100 into 200, and
  // toWidget divides 200 back to 100.
  return QPointF(double(viewport[2]) / widget->width(), double(viewport[3]) / widget->height());
}

Coord GraphInScene::toWorld(const QPointF &widgetPoint) const {
  const QPointF scale = viewportScale(widget);
  return camera().screenTo3DWorld(Coord(static_cast<float>(widgetPoint.x() * scale.x()),
                                        static_cast<float>(widgetPoint.y() * scale.y()), 0));
}

QPointF GraphInScene::toWidget(const Coord &world) const {
  const QPointF scale = viewportScale(widget);
  const Coord screen = camera().worldTo2DViewport(world);
  return QPointF(screen.x / scale.x(), screen.y / scale.y());
}

bool GraphInScene::pick(const QPoint &widgetPoint, SelectedEntity &picked, bool nodes,
                        bool edges) const {
  std::vector<SelectedEntity> foundNodes, foundEdges;
  widget->pickNodesEdges(widgetPoint.x(), widgetPoint.y(), 1, 1, foundNodes, foundEdges, nullptr,
                         nodes, edges);
  // Nodes are searched before edges, so a node wins where both lie under the pixel. If nothing
  // matches, picked is left untouched.
  for (const std::vector<SelectedEntity> *found : {&foundNodes, &foundEdges})
    for (const SelectedEntity &entity : *found)
      if (entity.getGraph() == graph) {
        picked = entity;
        return true;
      }
  return false;
}

void GraphInScene::pickRect(const QRect &widgetRect, std::vector<node> &nodes,
                            std::vector<edge> &edges) const {
  std::vector<SelectedEntity> foundNodes, foundEdges;
  // A rectangle dragged up or leftwards has negative sizes; normalizing swaps its corners.
  const QRect rect = widgetRect.normalized();
  widget->pickNodesEdges(rect.x(), rect.y(), rect.width(), rect.height(), foundNodes, foundEdges);
  // Hits are appended, so whatever the caller's vectors already held stays in them.
  for (const SelectedEntity &entity : foundNodes)
    if (entity.getGraph() == graph)
      nodes.push_back(entity.getNode());
  for (const SelectedEntity &entity : foundEdges)
    if (entity.getGraph() == graph)
      edges.push_back(entity.getEdge());
}

// Gives the bend count plus two points: 2 for a straight edge, 5 for one with 3 bends. Bend i is
// therefore at index i + 1.
std::vector<Coord> GraphInScene::edgePoints(edge e) const {
  std::vector<Coord> points{layoutProperty->getNodeValue(graph->source(e))};
  const std::vector<Coord> &bends = layoutProperty->getEdgeValue(e);
  points.insert(points.end(), bends.begin(), bends.end());
  points.push_back(layoutProperty->getNodeValue(graph->target(e)));
  return points;
}

} // namespace dov
