#ifndef ZELVANEMAPSVIEW_PROGRESSWIDGETGRAPHICSPROXY_H
#define ZELVANEMAPSVIEW_PROGRESSWIDGETGRAPHICSPROXY_H

#include <QColor>
#include <QGraphicsProxyWidget>

class ProgressWidget;

// The progress overlay as a translucent window item of a graphics scene, with a rounded coloured
// band around the form (green while working, red while the service makes us wait).
class ProgressWidgetGraphicsProxy : public QGraphicsProxyWidget {
public:
  ProgressWidgetGraphicsProxy();
  ~ProgressWidgetGraphicsProxy() override = default;

  void setComment(const QString &comment);
  void setProgress(int value, int max);
  // Shows at the next repaint of the item; no repaint is requested here.
  void setFrameColor(const QColor &color);
  bool cancelRequested() const;

  void paintWindowFrame(QPainter *painter, const QStyleOptionGraphicsItem *option,
                        QWidget *widget) override;

private:
  ProgressWidget *progressWidget;
  QColor frameColor;
};

#endif
