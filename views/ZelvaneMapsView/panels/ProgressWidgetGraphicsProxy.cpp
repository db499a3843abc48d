/*
 * Embeds the progress form in a graphics scene and draws its frame. Text, progress and the Cancel
 * query are forwarded to the form, while the frame colour is kept here and read when the frame is
 * painted.
 */
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"

#include <QPainter>
#include <QPainterPath>

#include "views/ZelvaneMapsView/panels/ProgressWidget.h"

namespace {
// Width of the band drawn around the form, in item units.
constexpr qreal kBand = 10;
} // namespace

ProgressWidgetGraphicsProxy::ProgressWidgetGraphicsProxy()
    : QGraphicsProxyWidget(nullptr, Qt::WindowFlags()), progressWidget(new ProgressWidget()),
      frameColor(Qt::green) {
  // The proxy takes ownership of the form, so the destructor has nothing to delete.
  setWidget(progressWidget);
  setWindowFlags(Qt::Window);
  // With no margins the frame rectangle coincides with the form's own, and the band is drawn
  // wholly outside it.
  setWindowFrameMargins(0, 0, 0, 0);
  setOpacity(0.8);
}

void ProgressWidgetGraphicsProxy::setComment(const QString &comment) {
  progressWidget->setComment(comment);
}

void ProgressWidgetGraphicsProxy::setProgress(int value, int max) {
  progressWidget->setProgress(value, max);
}

void ProgressWidgetGraphicsProxy::setFrameColor(const QColor &color) { frameColor = color; }

bool ProgressWidgetGraphicsProxy::cancelRequested() const {
  return progressWidget->cancelRequested();
}

void ProgressWidgetGraphicsProxy::paintWindowFrame(QPainter *painter,
                                                   const QStyleOptionGraphicsItem *, QWidget *) {
  const QRectF r = windowFrameRect();
  const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();

  // The rectangle and a rounded outline around it; the odd-even fill paints only the band between.
  QPainterPath path;
  path.addRect(r);
  path.moveTo(x, y - kBand);
  // Each corner curves towards the point 10 units out on both axes. For a 200 x 100 form at (0, 0)
  // the outline spans -10 to 210 across and -10 to 110 down.
  path.quadTo(x - kBand, y - kBand, x - kBand, y);
  path.lineTo(x - kBand, y + h);
  path.quadTo(x - kBand, y + h + kBand, x, y + h + kBand);
  path.lineTo(x + w, y + h + kBand);
  path.quadTo(x + w + kBand, y + h + kBand, x + w + kBand, y + h);
  path.lineTo(x + w + kBand, y);
  path.quadTo(x + w + kBand, y - kBand, x + w, y - kBand);
  path.lineTo(x, y - kBand);

  painter->setPen(Qt::black);
  painter->setBrush(QBrush(frameColor, Qt::SolidPattern));
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->drawPath(path);
  painter->setRenderHint(QPainter::Antialiasing, false);
}
