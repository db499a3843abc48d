/*
 * Grows a box around the coordinates of the graph's live nodes and edges; a property without a
 * graph yields a default-constructed box.
 */
#include "dovrel/core/LayoutProperty.h"

#include "dovrel/core/Graph.h"

namespace dov {

BoundingBox LayoutProperty::computeBoundingBox() const {
  BoundingBox box;
  const Graph *graph = getGraph();
  if (!graph)
    return box;
  for (node n : graph->nodes())
    box.expand(getNodeValue(n));
  for (edge e : graph->edges())
    for (const Coord &bend : getEdgeValue(e))
      box.expand(bend);
  return box;
}

} // namespace dov
