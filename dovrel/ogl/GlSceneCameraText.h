#ifndef DOVREL_OGL_GLSCENECAMERATEXT_H
#define DOVREL_OGL_GLSCENECAMERATEXT_H

#include <string>

namespace dov {

class GlScene;

// The cameras of a scene's layers as a small XML text, saved with sessions:
//   <cameras>
//     <layer name="Main" center="x y z" eyes="x y z" up="x y z" zoom="0.5" radius="10" d3="1"/>
//   </cameras>
// Reading is forgiving, since the text comes from saved files: a layer element whose values are
// missing, not numbers, not finite or degenerate (eyes on the centre, zero up, zoom or radius <= 0)
// is skipped, as are names of layers the scene does not have; malformed XML stops the reading
// where it breaks, keeping what was applied before.
class GlSceneCameraText {
public:
  static std::string write(const GlScene &scene);
  // Returns the number of cameras applied.
  static int read(const std::string &text, GlScene &scene);
};

} // namespace dov

#endif
