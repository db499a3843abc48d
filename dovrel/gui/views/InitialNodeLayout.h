#ifndef DOVREL_GUI_VIEWS_INITIALNODELAYOUT_H
#define DOVREL_GUI_VIEWS_INITIALNODELAYOUT_H

namespace dov {

class Graph;

// First drawing properties for a graph opened without them, so that it never shows as an empty
// picture (every node drawn on one point).
//
// Positions ("viewLayout") are given when the graph has no such property or when all its nodes
// share one position (two nodes or more): with numeric "longitude" and "latitude" node
// properties, x is the longitude and y the latitude (degrees, north up); otherwise the nodes lie
// on a circle in id order, two units apart. Sizes ("viewSize"), when the graph has none, follow
// the room each node has: one unit on the circle, about a third of the mean spacing of the
// points on a map. Colours ("viewColor"), when the graph has none: blue nodes, translucent grey
// edges, so that dense edge sets do not hide the nodes. Existing values are never overwritten.
class InitialNodeLayout {
public:
  // True when something was given.
  static bool applyIfMissing(Graph *graph);
};

} // namespace dov

#endif
