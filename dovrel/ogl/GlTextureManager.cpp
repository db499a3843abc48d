/*
 * Maps names to GL textures and loads image files the first time they are asked for. Activation
 * goes through loadTexture, so a name is either found, uploaded, or noted as unreadable. A failed
 * name stays failed until registerExternalTexture supplies a texture for it.
 */
#include "dovrel/ogl/GlTextureManager.h"

#include "dovrel/ogl/GlMainWidget.h"

#include <QImage>

namespace dov {

GlTextureManager &GlTextureManager::getInst() {
  static GlTextureManager instance;
  return instance;
}

bool GlTextureManager::loadTexture(const std::string &name) {
  if (textures.count(name))
    return true;
  if (unreadable.count(name))
    return false;
  const QImage image(QString::fromStdString(name));
  if (image.isNull()) {
    unreadable.insert(name);
    return false;
  }
  // Textures belong to the shared context group; outside a drawing, upload in the first widget's.
  if (!QGLContext::currentContext())
    GlMainWidget::getFirstQGLWidget()->makeCurrent();
  // GL rows run bottom-up: the image's bottom row becomes t = 0.
  const QImage glImage = QGLWidget::convertToGLFormat(image);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Pixels are four bytes wide, so rows already end on a 4-byte boundary and need no padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, glImage.width(), glImage.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, glImage.constBits());
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  // Clamping t keeps filtering from blending the top row with the bottom one, while s may wrap
  // around.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  textures[name] = {id, true};
  return true;
}

bool GlTextureManager::activateTexture(const std::string &name) {
  if (!loadTexture(name)) {
    glDisable(GL_TEXTURE_2D);
    return false;
  }
  glEnable(GL_TEXTURE_2D);
  // The entry is sure to exist once loadTexture has returned true, so this lookup does not insert
  // an empty one.
  glBindTexture(GL_TEXTURE_2D, textures[name].id);
  return true;
}

void GlTextureManager::desactivateTexture() {
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
}

void GlTextureManager::registerExternalTexture(const std::string &name, GLuint id) {
  // An earlier texture of this name goes first, while its owned flag is still known.
  deleteTexture(name);
  textures[name] = {id, false};
  unreadable.erase(name);
}

bool GlTextureManager::existsTexture(const std::string &name) const {
  return textures.count(name) > 0;
}

void GlTextureManager::deleteTexture(const std::string &name) {
  auto found = textures.find(name);
  if (found == textures.end())
    return;
  if (found->second.owned && QGLContext::currentContext())
    glDeleteTextures(1, &found->second.id);
  textures.erase(found);
}

} // namespace dov
