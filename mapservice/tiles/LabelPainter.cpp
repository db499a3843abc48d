#include "mapservice/tiles/LabelPainter.h"

#include "mapservice/tiles/MapPalette.h"

#include <QPainterPath>

namespace mapservice {

namespace {

constexpr double kHaloWidth = 3.0;

void paintLabel(QPainter &painter, const LabelLayout::Label &label, const QPointF &at,
                const LabelPainter::Colours &colours) {
  if (label.kind != LabelLayout::Kind::Country) {
    const bool capital = label.kind == LabelLayout::Kind::Capital;
    painter.setPen(QPen(colours.halo, 1.2));
    painter.setBrush(capital ? colours.halo : colours.dot);
    painter.drawEllipse(at, capital ? 3.2 : 2.4, capital ? 3.2 : 2.4);
    if (capital) {
      painter.setPen(QPen(colours.dot, 1.6));
      painter.setBrush(colours.dot);
      painter.drawEllipse(at, 1.3, 1.3);
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(at, 3.2, 3.2);
    }
  }
  QPainterPath text;
  text.addText(at + label.textOffset, LabelLayout::font(label.kind), label.text);
  painter.strokePath(text, QPen(colours.halo, kHaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(text, label.kind == LabelLayout::Kind::Country ? colours.countryText : colours.text);
}

} // namespace

LabelPainter::Colours LabelPainter::mapColours() {
  return {palette::kLabelText, palette::kLabelHalo, palette::kCountryText, palette::kPlaceDot};
}

void LabelPainter::paint(QPainter &painter, const TileFrame &frame, const LabelLayout &layout,
                         const Colours &colours) {
  painter.save();
  for (int shift : {0, -1, 1}) {
    const QPointF wrap(shift, 0);
    for (const LabelLayout::Label *label : layout.labelsIn(frame.bounds.translated(wrap), frame.key.zoom))
      paintLabel(painter, *label, frame.toPixels(label->world - wrap), colours);
  }
  painter.restore();
}

} // namespace mapservice
