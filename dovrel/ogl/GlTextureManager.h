#ifndef DOVREL_OGL_GLTEXTUREMANAGER_H
#define DOVREL_OGL_GLTEXTUREMANAGER_H

#include <QtOpenGL/qgl.h>

#include <map>
#include <set>
#include <string>

namespace dov {

// Named textures shared by every framework GL context. Textures are loaded from files or Qt
// resource paths (":/name.png") on first activation, in the first framework widget's context; a
// texture uploaded elsewhere can be registered under a name.
class GlTextureManager {
public:
  static GlTextureManager &getInst();

  // Loads the image at `name` (a file or resource path) now; false when it cannot be read. A name
  // already known is not loaded again.
  bool loadTexture(const std::string &name);
  // Binds the texture of that name (loading it when it is a readable path) and enables 2D
  // texturing; false, with texturing disabled, when there is no such texture.
  bool activateTexture(const std::string &name);
  void desactivateTexture();
  // Uses the GL texture `id` for `name` from now on; the manager does not delete it.
  void registerExternalTexture(const std::string &name, GLuint id);
  bool existsTexture(const std::string &name) const;
  // Forgets the texture, deleting it when the manager loaded it.
  void deleteTexture(const std::string &name);

private:
  GlTextureManager() = default;

  struct Texture {
    GLuint id;
    bool owned;
  };
  std::map<std::string, Texture> textures;
  // Paths that failed once are not retried on every frame.
  std::set<std::string> unreadable;
};

} // namespace dov

#endif
