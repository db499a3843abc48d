/*
 * Maps glyph ids to names and back through one table, in which the position of a name is its id.
 */
#include "dovrel/ogl/graph/GlyphManager.h"

#include <array>

namespace dov {

namespace {

// The order must match GlyphId: moving an entry would rename the glyphs of stored ids, and a new
// glyph belongs at the end.
const std::array<const char *, 8> &glyphNames() {
  static const std::array<const char *, 8> names = {
      "2D - Circle",  "2D - Square", "2D - Triangle", "2D - Diamond",
      "2D - Hexagon", "2D - Cross",  "3D - Sphere",   "3D - Cube"};
  return names;
}

} // namespace

GlyphManager &GlyphManager::getInst() {
  static GlyphManager instance;
  return instance;
}

int GlyphManager::glyphId(const std::string &name) const {
  const auto &names = glyphNames();
  for (std::size_t id = 0; id < names.size(); ++id)
    if (name == names[id])
      return static_cast<int>(id);
  return -1;
}

std::string GlyphManager::glyphName(int id) const {
  const auto &names = glyphNames();
  if (id < 0 || id >= static_cast<int>(names.size()))
    return std::string();
  return names[id];
}

// With eight names, 7 is returned as it is, while 8 and -1 both give DefaultGlyph, so callers can
// pass raw property values.
int GlyphManager::drawnGlyph(int shapeValue) {
  return shapeValue >= 0 && shapeValue < static_cast<int>(glyphNames().size()) ? shapeValue
                                                                               : DefaultGlyph;
}

std::vector<int> GlyphManager::glyphIds() const {
  std::vector<int> ids;
  for (std::size_t id = 0; id < glyphNames().size(); ++id)
    ids.push_back(static_cast<int>(id));
  return ids;
}

} // namespace dov
