/*
 * Plays the inherited camera path from a Qt time line, whose frame numbers serve directly as
 * animation steps, while a local event loop holds the caller until the end.
 */
#include "dovrel/ogl/QtGlSceneZoomAndPanAnimator.h"

#include "dovrel/ogl/GlMainWidget.h"

#include <QEventLoop>
#include <QTimeLine>

namespace dov {

namespace {
// About 25 frames a second.
constexpr int msPerStep = 40;
} // namespace

// A duration of 1000 ms gives 25 steps, and one under 40 ms still gives 1. The base is built
// before the members, so its arguments read the parameters.
QtGlSceneZoomAndPanAnimator::QtGlSceneZoomAndPanAnimator(GlMainWidget *widget,
                                                         const BoundingBox &box,
                                                         const std::string &layerName,
                                                         int durationMs, bool optimalPath, double p)
    : GlSceneZoomAndPan(widget->getScene(), box, layerName,
                        std::max(1, durationMs / msPerStep), optimalPath, p),
      widget(widget), durationMs(std::max(durationMs, 1)) {}

void QtGlSceneZoomAndPanAnimator::animateZoomAndPan() {
  QTimeLine timeLine(durationMs);
  timeLine.setEasingCurve(QEasingCurve::Linear);
  timeLine.setFrameRange(0, getNbAnimationsStep());
  QEventLoop loop;
  connect(&timeLine, &QTimeLine::frameChanged, this, [this](int frame) {
    zoomAndPanAnimationStep(frame);
    widget->draw(false);
  });
  // Connected before the start, so that the signal which ends the loop below cannot be missed.
  connect(&timeLine, &QTimeLine::finished, &loop, &QEventLoop::quit);
  timeLine.start();
  loop.exec();
  // The time line may skip frames; the fit itself is never skipped.
  zoomAndPanAnimationStep(getNbAnimationsStep());
  widget->draw(false);
}

} // namespace dov
