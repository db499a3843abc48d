/*
 * Keeps one colour and routes both the chooser's result and calls from code through `setColor`,
 * which updates the icon, the text and the listeners together.
 */
#include "dovrel/gui/models/ColorButton.h"

#include <QColorDialog>
#include <QPixmap>

namespace dov {

ColorButton::ColorButton(QWidget *parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, &ColorButton::choose);
  setColor(Qt::black);
}

void ColorButton::setColor(const QColor &color) {
  current = color;
  QPixmap swatch(16, 16);
  swatch.fill(color);
  setIcon(QIcon(swatch));
  setText(color.name(QColor::HexArgb));
  // Sent even when the colour equals the previous one.
  emit colorChanged(color);
}

void ColorButton::choose() {
  const QColor chosen =
      QColorDialog::getColor(current, this, tr("Choose a colour"), QColorDialog::ShowAlphaChannel);
  // A cancelled dialog returns an invalid colour, which leaves the current one in place.
  if (chosen.isValid())
    setColor(chosen);
}

} // namespace dov
