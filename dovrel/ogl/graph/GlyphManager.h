#ifndef DOVREL_OGL_GRAPH_GLYPHMANAGER_H
#define DOVREL_OGL_GRAPH_GLYPHMANAGER_H

#include <string>
#include <vector>

namespace dov {

// The node glyphs the graph renderer draws, by id (the value of a node in the shape property) and
// by name. Ids are stable: they are stored in graph files and view states.
//
//   0 "2D - Circle"    (the default: an integer property starts at 0)
//   1 "2D - Square"
//   2 "2D - Triangle"  (apex at the top of the screen)
//   3 "2D - Diamond"
//   4 "2D - Hexagon"
//   5 "2D - Cross"
//   6 "3D - Sphere"    (shaded as lit from the upper left)
//   7 "3D - Cube"      (three shaded faces seen from above a corner)
//
// Glyphs are drawn facing the camera, filling the node's width and height. A shape value with no
// glyph is drawn as the default glyph.
class GlyphManager {
public:
  enum GlyphId {
    Circle = 0,
    Square = 1,
    Triangle = 2,
    Diamond = 3,
    Hexagon = 4,
    Cross = 5,
    Sphere = 6,
    Cube = 7,
    DefaultGlyph = Circle
  };

  static GlyphManager &getInst();

  // The id of the glyph of that name (exact text), or -1 when there is none.
  int glyphId(const std::string &name) const;
  // The name of the glyph of that id, or "" when there is none.
  std::string glyphName(int id) const;
  // The glyph drawn for a shape value: the value itself when it names a glyph, else the default.
  static int drawnGlyph(int shapeValue);
  // Every glyph id, ascending.
  std::vector<int> glyphIds() const;

private:
  GlyphManager() = default;
};

} // namespace dov

#endif
