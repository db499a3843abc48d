#ifndef DOVREL_GUI_INTERACTORS_OVERLAYPAINTER_H
#define DOVREL_GUI_INTERACTORS_OVERLAYPAINTER_H

#include "dovrel/core/Color.h"

#include <QPointF>
#include <QRectF>

#include <vector>

namespace dov {

class GlMainWidget;

// Draws interactor overlays over a GlMainWidget's scene, in the pixels of the widget's events
// (origin top-left, y down), inside the GL context current while the widget's `viewDrawn` is
// emitted. It leaves the GL state as it found it.
class OverlayPainter {
public:
  explicit OverlayPainter(GlMainWidget *widget);
  OverlayPainter(const OverlayPainter &) = delete;
  OverlayPainter &operator=(const OverlayPainter &) = delete;
  ~OverlayPainter();

  void fillRect(const QRectF &rect, const Color &color);
  void strokeRect(const QRectF &rect, const Color &color, float width = 1);
  void polyline(const std::vector<QPointF> &points, const Color &color, float width = 1);
  // A square handle of `side` pixels centred on `center`, with a dark outline.
  void handle(const QPointF &center, float side, const Color &fill);
};

} // namespace dov

#endif
