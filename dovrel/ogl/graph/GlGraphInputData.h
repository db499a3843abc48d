#ifndef DOVREL_OGL_GRAPH_GLGRAPHINPUTDATA_H
#define DOVREL_OGL_GRAPH_GLGRAPHINPUTDATA_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/Observable.h"
#include "dovrel/ogl/graph/GlGraphRenderingParameters.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace dov {

class GlVertexArrayManager;

// What the graph renderer draws: the graph, the properties it draws with and the rendering
// parameters. By default the properties are the graph's own:
//   "viewLayout"      node positions and edge bends
//   "viewSize"        node width, height and depth, in scene units
//   "viewShape"       node glyph (GlyphManager) and edge shape (EdgeShape)
//   "viewColor"       node fill and edge colour
//   "viewBorderColor" node border colour
//   "viewBorderWidth" node border width, in pixels (0: no border)
//   "viewSelection"   selected nodes and edges, drawn highlighted
// taken with Graph::getProperty (so created when absent). The setters switch one of them; passing
// null goes back to the graph's own property of that name.
//
// The input data observes the graph and these properties and tells its vertex array manager what
// to rebuild. A drawn property that is destroyed is replaced by a private one with default
// values; once the graph itself is destroyed getGraph() is null and nothing is drawn.
class GlGraphInputData : public Observer {
public:
  explicit GlGraphInputData(Graph *graph);
  ~GlGraphInputData() override;

  Graph *getGraph() const { return graph; }

  LayoutProperty *getElementLayout() const { return layout; }
  SizeProperty *getElementSize() const { return size; }
  IntegerProperty *getElementShape() const { return shape; }
  ColorProperty *getElementColor() const { return color; }
  ColorProperty *getElementBorderColor() const { return borderColor; }
  DoubleProperty *getElementBorderWidth() const { return borderWidth; }
  BooleanProperty *getElementSelection() const { return selection; }

  void setElementLayout(LayoutProperty *property);
  void setElementSize(SizeProperty *property);
  void setElementShape(IntegerProperty *property);
  void setElementColor(ColorProperty *property);
  void setElementBorderColor(ColorProperty *property);
  void setElementBorderWidth(DoubleProperty *property);
  void setElementSelection(BooleanProperty *property);

  // Every property drawn with, in the order of the getters above.
  std::vector<PropertyInterface *> properties() const;

  const GlGraphRenderingParameters &getRenderingParameters() const { return parameters; }
  // Rebuilds what the change affects.
  void setRenderingParameters(const GlGraphRenderingParameters &parameters);

  GlVertexArrayManager *getGlVertexArrayManager() const { return vertexArrayManager.get(); }

  void treatEvents(const std::vector<Event> &events) override;

private:
  // Which buffers a change of a property's node or edge values makes stale.
  struct Reach {
    bool nodesOnNodeChange;
    bool edgesOnNodeChange;
    bool edgesOnEdgeChange;
  };

  // Keeps `nullptr` arguments from taking part in deducing the property type.
  template <typename T> using NotDeduced = typename std::common_type<T>::type;
  template <typename Property>
  void switchProperty(Property *&current, NotDeduced<Property> *replacement, const char *defaultName);
  template <typename Property> void replaceDestroyed(Property *&current, Observable *destroyed);
  Reach reachOf(const Observable *property) const;

  Graph *graph;
  LayoutProperty *layout = nullptr;
  SizeProperty *size = nullptr;
  IntegerProperty *shape = nullptr;
  ColorProperty *color = nullptr;
  ColorProperty *borderColor = nullptr;
  DoubleProperty *borderWidth = nullptr;
  BooleanProperty *selection = nullptr;
  // Stand-ins for destroyed properties.
  std::vector<std::unique_ptr<PropertyInterface>> ownProperties;
  GlGraphRenderingParameters parameters;
  std::unique_ptr<GlVertexArrayManager> vertexArrayManager;
};

} // namespace dov

#endif
