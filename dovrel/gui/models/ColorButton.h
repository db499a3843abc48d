#ifndef DOVREL_GUI_COLORBUTTON_H
#define DOVREL_GUI_COLORBUTTON_H

#include <QColor>
#include <QPushButton>

namespace dov {

// A button showing a colour swatch; clicking it opens the colour chooser (alpha included).
class ColorButton : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged USER true)
public:
  explicit ColorButton(QWidget *parent = nullptr);

  QColor color() const { return current; }
  void setColor(const QColor &color);

signals:
  void colorChanged(const QColor &color);

private:
  void choose();

  QColor current;
};

} // namespace dov

#endif
