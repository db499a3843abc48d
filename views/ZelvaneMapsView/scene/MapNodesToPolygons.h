#ifndef ZELVANEMAPSVIEW_MAPNODESTOPOLYGONS_H
#define ZELVANEMAPSVIEW_MAPNODESTOPOLYGONS_H

// The crossing test that decides (ringContains).
#include "views/ZelvaneMapsView/scene/RingCrossing.h"

namespace dov {

class GlComposite;
class Graph;
class LayoutProperty;

// Moves every node that lies inside a polygon of `polygonMap` to the centre of the box of that
// polygon's first ring, and gives the polygon the node's "viewColor" as fill and "viewBorderColor"
// as outline. Polygons are tried in name order, each with the node's position from before the
// move; in a polygon, the first ring holding the node decides. No redraw is asked for.
void mapNodesToPolygons(Graph *graph, LayoutProperty *layout, GlComposite *polygonMap);

} // namespace dov

#endif
