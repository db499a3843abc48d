#include "dovrel/ogl/graph/GlGraphInputData.h"

#include "dovrel/ogl/graph/GlVertexArrayManager.h"

#include <algorithm>

namespace dov {

// The manager has to exist before the first switchProperty call, which marks it stale. Its own
// constructor only stores `this` and reads nothing through it.
GlGraphInputData::GlGraphInputData(Graph *drawnGraph)
    : graph(drawnGraph), vertexArrayManager(std::make_unique<GlVertexArrayManager>(this)) {
  if (graph)
    graph->addObserver(this);
  switchProperty(layout, nullptr, "viewLayout");
  switchProperty(size, nullptr, "viewSize");
  switchProperty(shape, nullptr, "viewShape");
  switchProperty(color, nullptr, "viewColor");
  switchProperty(borderColor, nullptr, "viewBorderColor");
  switchProperty(borderWidth, nullptr, "viewBorderWidth");
  switchProperty(selection, nullptr, "viewSelection");
}

// Observer's destructor stops observing the graph and the properties.
GlGraphInputData::~GlGraphInputData() {
  // The stand-ins made for destroyed properties die with the members below: they must not tell
  // this half-destroyed object about it.
  for (auto &own : ownProperties)
    own->removeObserver(this);
}

void GlGraphInputData::setElementLayout(LayoutProperty *property) {
  switchProperty(layout, property, "viewLayout");
}
void GlGraphInputData::setElementSize(SizeProperty *property) {
  switchProperty(size, property, "viewSize");
}
void GlGraphInputData::setElementShape(IntegerProperty *property) {
  switchProperty(shape, property, "viewShape");
}
void GlGraphInputData::setElementColor(ColorProperty *property) {
  switchProperty(color, property, "viewColor");
}
void GlGraphInputData::setElementBorderColor(ColorProperty *property) {
  switchProperty(borderColor, property, "viewBorderColor");
}
void GlGraphInputData::setElementBorderWidth(DoubleProperty *property) {
  switchProperty(borderWidth, property, "viewBorderWidth");
}
void GlGraphInputData::setElementSelection(BooleanProperty *property) {
  switchProperty(selection, property, "viewSelection");
}

std::vector<PropertyInterface *> GlGraphInputData::properties() const {
  return {layout, size, shape, color, borderColor, borderWidth, selection};
}

void GlGraphInputData::setRenderingParameters(const GlGraphRenderingParameters &newParameters) {
  if (newParameters == parameters)
    return;
  // These three values are baked into the arrays as colours and positions. Widths and display
  // flags are read at each draw, so changing only the edge width from 1 to 2 rebuilds nothing.
  const bool recolour =
      newParameters.getSelectionColor() != parameters.getSelectionColor() ||
      newParameters.isEdgeColorInterpolate() != parameters.isEdgeColorInterpolate() ||
      newParameters.getEdgePeriodX() != parameters.getEdgePeriodX();
  parameters = newParameters;
  if (recolour)
    vertexArrayManager->setHaveToComputeAll(true);
}

template <typename Property>
void GlGraphInputData::switchProperty(Property *&current, NotDeduced<Property> *replacement,
                                      const char *defaultName) {
  if (!replacement && graph)
    replacement = graph->getProperty<Property>(defaultName);
  if (!replacement) {
    // No graph any more, or the name is taken by a property of another type.
    ownProperties.push_back(std::make_unique<Property>(graph));
    replacement = static_cast<Property *>(ownProperties.back().get());
  }
  // Setting the property already in use neither touches the observation nor marks anything stale.
  if (replacement == current)
    return;
  Property *previous = current;
  current = replacement;
  current->addObserver(this);
  // Taken after `current` has changed, so it shows what is still drawn. One ColorProperty may
  // serve as both fill and border colour; replacing it in one role must not stop the events the
  // other role needs.
  const std::vector<PropertyInterface *> drawn = properties();
  if (previous && std::find(drawn.begin(), drawn.end(), previous) == drawn.end())
    previous->removeObserver(this);
  vertexArrayManager->setHaveToComputeAll(true);
}

template <typename Property>
void GlGraphInputData::replaceDestroyed(Property *&current, Observable *destroyed) {
  if (static_cast<Observable *>(current) != destroyed)
    return;
  // The dying property has already let go of its observers; only take a stand-in.
  ownProperties.push_back(std::make_unique<Property>(graph));
  current = static_cast<Property *>(ownProperties.back().get());
  current->addObserver(this);
  vertexArrayManager->setHaveToComputeAll(true);
}

// Mirrors what GraphArrays reads: a property newly read by buildNodes or buildEdges needs its flag
// here, or its changes would leave old buffers on screen. A property no longer drawn matches
// nothing and reaches nothing.
GlGraphInputData::Reach GlGraphInputData::reachOf(const Observable *property) const {
  Reach reach{false, false, false};
  auto is = [property](const PropertyInterface *drawn) {
    return static_cast<const Observable *>(drawn) == property;
  };
  // Node positions are also the ends of edge lines, so moving a node makes both arrays stale,
  // while changing bends affects the edges only.
  if (is(layout))
    reach = {true, true, true};
  if (is(size) || is(borderColor) || is(borderWidth))
    reach.nodesOnNodeChange = true;
  if (is(shape) || is(selection) || is(color)) {
    reach.nodesOnNodeChange = true;
    reach.edgesOnEdgeChange = true;
  }
  // Node colours enter the edge vertices only while interpolating; switching interpolation on
  // later rebuilds everything through setRenderingParameters.
  if (is(color) && parameters.isEdgeColorInterpolate())
    reach.edgesOnNodeChange = true;
  return reach;
}

void GlGraphInputData::treatEvents(const std::vector<Event> &events) {
  GlVertexArrayManager &manager = *vertexArrayManager;
  for (const Event &event : events) {
    if (event.type == Event::Type::Deleted) {
      if (event.sender == graph) {
        graph = nullptr;
        manager.setHaveToComputeAll(true);
        continue;
      }
      replaceDestroyed(layout, event.sender);
      replaceDestroyed(size, event.sender);
      replaceDestroyed(shape, event.sender);
      replaceDestroyed(color, event.sender);
      replaceDestroyed(borderColor, event.sender);
      replaceDestroyed(borderWidth, event.sender);
      replaceDestroyed(selection, event.sender);
      continue;
    }
    if (event.sender == graph) {
      switch (event.type) {
      case Event::Type::AddNode:
        // Existing edge lines do not depend on a new node, so the edge array stays valid.
        manager.markNodesDirty();
        break;
      case Event::Type::DelNode:
        manager.markNodesDirty();
        manager.markEdgesDirty();
        break;
      case Event::Type::AddEdge:
      case Event::Type::DelEdge:
        manager.markEdgesDirty();
        break;
      default:
        break;
      }
      continue;
    }
    // ManyValues counts as both a node and an edge change, as it does not tell which kind of value
    // changed.
    const Reach reach = reachOf(event.sender);
    const bool nodeChange = event.type == Event::Type::NodeValue ||
                            event.type == Event::Type::AllNodeValue ||
                            event.type == Event::Type::ManyValues;
    const bool edgeChange = event.type == Event::Type::EdgeValue ||
                            event.type == Event::Type::AllEdgeValue ||
                            event.type == Event::Type::ManyValues;
    if (nodeChange && reach.nodesOnNodeChange)
      manager.markNodesDirty();
    if ((nodeChange && reach.edgesOnNodeChange) || (edgeChange && reach.edgesOnEdgeChange))
      manager.markEdgesDirty();
  }
}

} // namespace dov
