// Camera text from saved sessions: reading must never crash, and what it applies must survive a
// write and a second read unchanged.

#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlScene.h"
#include "dovrel/ogl/GlSceneCameraText.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Both scenes get the same layer names because the comparison looks layers up by name, and the
// second read is expected to return 2, one for each layer.
void addLayers(dov::GlScene &scene) {
  scene.createLayer("Main");
  scene.createLayer("Foreground");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  dov::GlScene scene;
  addLayers(scene);
  // The result is ignored: arbitrary text may be refused, and the checks below must hold for
  // whatever state it leaves.
  dov::GlSceneCameraText::read(text, scene);
  for (const auto &entry : scene.getLayersList()) {
    const dov::Camera &camera = entry.second->getCamera();
    // Written as !(x > 0) so that NaN fails too; isfinite then catches infinity.
    if (!(camera.getZoomFactor() > 0) || !std::isfinite(camera.getZoomFactor()) ||
        !(camera.getSceneRadius() > 0) || !std::isfinite(camera.getSceneRadius()))
      std::abort();
  }
  const std::string written = dov::GlSceneCameraText::write(scene);
  dov::GlScene again;
  addLayers(again);
  if (dov::GlSceneCameraText::read(written, again) != 2)
    std::abort();
  for (const auto &entry : scene.getLayersList()) {
    const dov::Camera &a = entry.second->getCamera();
    const dov::Camera &b = again.getLayer(entry.first)->getCamera();
    // Compared exactly, without a tolerance, so the written text must carry enough digits to
    // restore each number.
    if (a.getCenter() != b.getCenter() || a.getEyes() != b.getEyes() || a.getUp() != b.getUp() ||
        a.getZoomFactor() != b.getZoomFactor() || a.getSceneRadius() != b.getSceneRadius() ||
        a.is3D() != b.is3D())
      std::abort();
  }
  return 0;
}
