#include "views/ZelvaneMapsView/scene/PlanisphereEntity.h"

#include <QPixmap>
#include <QTransform>

#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/GlSphere.h"
#include "dovrel/ogl/GlTextureManager.h"
#include "views/ZelvaneMapsView/resources/ZelvaneMapViewResource.h"
#include "views/ZelvaneMapsView/scene/GlobeCoordinates.h"

namespace dov {

namespace {
const char *const kTextureName = "Planisphere";
const char *const kTextureResource = ":/planisphere.jpg";
} // namespace

GlSimpleEntity *buildPlanisphereEntity(GlMainWidget *mainWidget) {
  GlTextureManager &textures = GlTextureManager::getInst();
  // Every framework context shares one texture: uploading it again for each graph would only
  // leave the previous copy behind.
  if (!textures.existsTexture(kTextureName)) {
    initZelvaneMapViewResource();
    GlMainWidget::getFirstQGLWidget()->makeCurrent();
    // Image rows go to the texture bottom up: flipped, the north of the image lands at t = 1, the
    // sphere's north pole.
    const QPixmap image = QPixmap(QString::fromLatin1(kTextureResource))
                              .transformed(QTransform::fromScale(1, -1), Qt::FastTransformation);
    const GLuint planisphereTextureId = mainWidget->bindTexture(
        image, GL_TEXTURE_2D, GL_RGBA, QGLContext::LinearFilteringBindOption);
    textures.registerExternalTexture(kTextureName, planisphereTextureId);
  }
  return new GlSphere(Coord(0, 0, 0), kGlobeRadius, kTextureName, 255, 0, 0, 90);
}

} // namespace dov
