#ifndef DOVREL_OGL_GRAPH_GRAPHSHADERS_H
#define DOVREL_OGL_GRAPH_GRAPHSHADERS_H

#include <QOpenGLShaderProgram>

#include <memory>

namespace dov {

// The two GLSL programs of the graph renderer (GLSL 3.30 with a geometry shader, so GL 3.2 or
// later).
//
// Nodes: one point per node (attributes: 0 centre, 1 width and height, 2 fill, 3 border colour,
// 4 border width in pixels, 5 glyph id); the geometry shader turns it into a quad facing the camera
// (uniforms `right` and `up`: the camera's frame), at least one pixel wide, and drops nodes off
// screen; the fragment shader cuts the glyph out of the quad (the outlines of GlyphGeometry),
// draws the border inside the outline and shades the 3D glyphs. Nodes smaller than two pixels are
// drawn as squares.
//
// Edges: GL_LINES (attributes: 0 position, 1 colour); the geometry shader drops segments that begin
// and end in the same pixel, which costs nothing visible and spares the rasteriser most of the
// work on zoomed-out graphs and finely sampled curves.
//
// Both take the uniforms `mvp` (world to clip) and `viewport` (pixels).
class GraphShaders {
public:
  // Compiles and links both programs in the current context; false (with Qt's warnings) when the
  // context cannot run them.
  bool create();

  QOpenGLShaderProgram &nodes() { return *nodeProgram; }
  QOpenGLShaderProgram &edges() { return *edgeProgram; }

private:
  std::unique_ptr<QOpenGLShaderProgram> nodeProgram;
  std::unique_ptr<QOpenGLShaderProgram> edgeProgram;
};

} // namespace dov

#endif
