#ifndef DOVREL_GUI_INTERACTORS_GRAPHINSCENE_H
#define DOVREL_GUI_INTERACTORS_GRAPHINSCENE_H

#include "dovrel/core/Graph.h"

#include <QPointF>
#include <QRect>

#include <vector>

namespace dov {

class Camera;
class GlMainWidget;
class SelectedEntity;

// What an interactor edits on a GlMainWidget: the graph of the scene's graph entity and the
// properties that entity draws with (its input data, so that a view which installs properties of
// its own is edited through them), with conversions between the widget's pixels and world points.
// World points from the pointer lie on the plane through the camera's centre facing the camera.
// Built afresh for each event: it holds no state of its own.
class GraphInScene {
public:
  explicit GraphInScene(GlMainWidget *widget);

  // False when the scene draws no graph; nothing else may be used then.
  bool isValid() const { return graph != nullptr; }

  Graph *getGraph() const { return graph; }
  LayoutProperty *layout() const { return layoutProperty; }
  SizeProperty *size() const { return sizeProperty; }
  BooleanProperty *selection() const { return selectionProperty; }

  Coord toWorld(const QPointF &widgetPoint) const;
  QPointF toWidget(const Coord &world) const;

  // The node or edge under a widget pixel, of this graph only (nodes first).
  bool pick(const QPoint &widgetPoint, SelectedEntity &picked, bool nodes = true,
            bool edges = true) const;
  // The nodes and edges drawn over a rectangle of widget pixels.
  void pickRect(const QRect &widgetRect, std::vector<node> &nodes, std::vector<edge> &edges) const;

  // The drawn line of an edge: source, bends and target, in world coordinates.
  std::vector<Coord> edgePoints(edge e) const;

  // Viewport pixels per event pixel along x and y, as the widget's picking counts them: a shown
  // widget's pixels cover its viewport; a hidden widget's scene is drawn by a graphics item, whose
  // forwarded events come in viewport pixels.
  static QPointF viewportScale(GlMainWidget *widget);

private:
  Camera &camera() const;

  GlMainWidget *widget;
  Graph *graph = nullptr;
  LayoutProperty *layoutProperty = nullptr;
  SizeProperty *sizeProperty = nullptr;
  BooleanProperty *selectionProperty = nullptr;
};

} // namespace dov

#endif
