#ifndef DOVREL_OGL_QTGLSCENEZOOMANDPANANIMATOR_H
#define DOVREL_OGL_QTGLSCENEZOOMANDPANANIMATOR_H

#include "dovrel/ogl/GlSceneZoomAndPan.h"

#include <QObject>

namespace dov {

class GlMainWidget;

// Plays a zoom and pan on a widget's scene over `durationMs`, redrawing the widget at each step.
// `animateZoomAndPan` returns when the animation has ended (it runs a local event loop).
class QtGlSceneZoomAndPanAnimator : public QObject, public GlSceneZoomAndPan {
  Q_OBJECT
public:
  QtGlSceneZoomAndPanAnimator(GlMainWidget *widget, const BoundingBox &box,
                              const std::string &layerName = "Main", int durationMs = 1000,
                              bool optimalPath = true, double p = 1.2649110640673518);

  void animateZoomAndPan();

private:
  GlMainWidget *widget;
  int durationMs;
};

} // namespace dov

#endif
