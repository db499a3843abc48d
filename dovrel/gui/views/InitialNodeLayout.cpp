#include "dovrel/gui/views/InitialNodeLayout.h"

#include "dovrel/core/Graph.h"

#include <algorithm>
#include <cmath>

namespace dov {

namespace {

constexpr double kPi = 3.141592653589793;
// Distance between neighbours on the circle, in world units.
constexpr double kCircleSpacing = 2;
// Node side on a map, as a share of the mean spacing of the points: places cluster, and the
// clusters should not become blots.
constexpr double kMapNodeShare = 0.3;

bool hasPositions(const Graph &graph) {
  const auto *layout = dynamic_cast<const LayoutProperty *>(graph.getProperty("viewLayout"));
  if (!layout)
    return false;
  const std::vector<node> &nodes = graph.nodes();
  if (nodes.size() < 2)
    return true;
  const Coord &first = layout->getNodeValue(nodes.front());
  return std::any_of(nodes.begin(), nodes.end(),
                     [&](node n) { return layout->getNodeValue(n) != first; });
}

// The value of a numeric node property (isNumeric) as a double.
double numberOf(const PropertyInterface *property, node n) {
  if (const auto *real = dynamic_cast<const DoubleProperty *>(property))
    return real->getNodeValue(n);
  return static_cast<const IntegerProperty *>(property)->getNodeValue(n);
}

bool isNumeric(const PropertyInterface *property) {
  return dynamic_cast<const DoubleProperty *>(property) ||
         dynamic_cast<const IntegerProperty *>(property);
}

// Places the nodes; returns the node side that suits the spacing.
float placeNodes(Graph &graph, LayoutProperty &layout) {
  const std::vector<node> &nodes = graph.nodes();
  const PropertyInterface *longitude = graph.getProperty("longitude");
  const PropertyInterface *latitude = graph.getProperty("latitude");
  if (isNumeric(longitude) && isNumeric(latitude)) {
    BoundingBox box;
    for (node n : nodes) {
      const Coord at(static_cast<float>(numberOf(longitude, n)),
                     static_cast<float>(numberOf(latitude, n)));
      layout.setNodeValue(n, at);
      box.expand(at);
    }
    const double area = box.isValid() ? double(box.width()) * box.height() : 0;
    if (area <= 0)
      return 1;
    return static_cast<float>(kMapNodeShare * std::sqrt(area / nodes.size()));
  }
  const double radius = kCircleSpacing * std::max<std::size_t>(nodes.size(), 3) / (2 * kPi);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The first node at the top, the others clockwise.
    const double angle = kPi / 2 - 2 * kPi * double(i) / nodes.size();
    layout.setNodeValue(nodes[i], Coord(static_cast<float>(radius * std::cos(angle)),
                                        static_cast<float>(radius * std::sin(angle))));
  }
  return 1;
}

} // namespace

bool InitialNodeLayout::applyIfMissing(Graph *graph) {
  if (!graph || graph->numberOfNodes() == 0)
    return false;
  const bool needPositions = !hasPositions(*graph);
  const bool needSizes = !graph->existProperty("viewSize");
  const bool needColors = !graph->existProperty("viewColor");
  if (!needPositions && !needSizes && !needColors)
    return false;
  Observable::holdObservers();
  float side = 1;
  if (needPositions) {
    LayoutProperty *layout = graph->getProperty<LayoutProperty>("viewLayout");
    if (layout)
      side = placeNodes(*graph, *layout);
  }
  if (needSizes)
    graph->getProperty<SizeProperty>("viewSize")->setAllNodeValue(Size(side, side, side));
  if (needColors) {
    ColorProperty *color = graph->getProperty<ColorProperty>("viewColor");
    color->setAllNodeValue(Color(60, 120, 200));
    color->setAllEdgeValue(Color(110, 110, 110, 70));
  }
  Observable::unholdObservers();
  return true;
}

} // namespace dov
