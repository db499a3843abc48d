#include "dovrel/ogl/GlTextureManager.h"

namespace dov {

GlTextureManager &GlTextureManager::getInst() {
  static GlTextureManager instance;
  return instance;
}

bool GlTextureManager::loadTexture(const std::string &) { return false; }
bool GlTextureManager::activateTexture(const std::string &) { return false; }
void GlTextureManager::desactivateTexture() {}
void GlTextureManager::registerExternalTexture(const std::string &name, GLuint id) {
  textures[name] = {id, false};
}
bool GlTextureManager::existsTexture(const std::string &name) const {
  return textures.count(name) > 0;
}
void GlTextureManager::deleteTexture(const std::string &name) { textures.erase(name); }

} // namespace dov
