#ifndef DOVREL_OGL_GRAPH_GLYPHGEOMETRY_H
#define DOVREL_OGL_GRAPH_GLYPHGEOMETRY_H

namespace dov {

// Outlines of the glyphs of GlyphManager in the glyph's own square: x and y from -1 to 1 across
// the node's width and height, y towards the top of the screen. The graph shaders compute the same
// outlines (GraphShaders); picking uses these so that a pixel picks a node exactly where its glyph
// is drawn.
namespace GlyphGeometry {

// Signed distance-like value: < 0 inside, 0 on the outline, > 0 outside, in glyph units (exact
// distance for every glyph but the triangle and diamond, whose value is scaled by their slopes'
// normals as well, so still exact). `glyph` is a drawn glyph id (GlyphManager::drawnGlyph).
float distance(int glyph, float x, float y);

inline bool contains(int glyph, float x, float y) { return distance(glyph, x, y) <= 0; }

} // namespace GlyphGeometry

} // namespace dov

#endif
