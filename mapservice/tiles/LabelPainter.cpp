#include "mapservice/tiles/LabelPainter.h"

#include "mapservice/tiles/MapPalette.h"

#include <QFontMetricsF>

#include <cmath>

namespace mapservice {

namespace {

// The halo's reach around the letters.
constexpr double kHaloRadius = 1.5;

// The halo is the text drawn opaque at eight points around it into a small picture that is then
// laid on the tile with the halo colour's opacity: glyphs come from the painter's glyph cache,
// about ten times faster than stroking the outlines of the letters. The picture sits at whole
// tile pixels with the text at the same fraction of a pixel in every tile, so that a name
// crossing a tile edge continues in the neighbour.
void paintHaloedText(QPainter &painter, const QPointF &baseline, const QFont &font,
                     const QFontMetricsF &metrics, const QString &text, const QColor &colour,
                     const QColor &halo) {
  const int pad = int(std::ceil(kHaloRadius)) + 1;
  const QPoint origin(int(std::floor(baseline.x())) - pad,
                      int(std::floor(baseline.y() - metrics.ascent())) - pad);
  QImage sprite(int(std::ceil(metrics.horizontalAdvance(text))) + 2 * pad + 1,
                int(std::ceil(metrics.height())) + 2 * pad + 1, QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  {
    QPainter haloPainter(&sprite);
    haloPainter.setFont(font);
    QColor opaque = halo;
    opaque.setAlpha(255);
    haloPainter.setPen(opaque);
    const QPointF local = baseline - origin;
    const double d = kHaloRadius * M_SQRT1_2;
    for (const QPointF &offset : {QPointF(kHaloRadius, 0), QPointF(-kHaloRadius, 0), QPointF(0, kHaloRadius),
                                  QPointF(0, -kHaloRadius), QPointF(d, d), QPointF(d, -d), QPointF(-d, d),
                                  QPointF(-d, -d)})
      haloPainter.drawText(local + offset, text);
  }
  painter.save();
  painter.setOpacity(halo.alphaF());
  painter.drawImage(origin, sprite);
  painter.restore();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(baseline, text);
}

// The fonts of the three kinds of label, made for each tile: fonts are not shared between the
// threads that draw tiles.
struct LabelFonts {
  const QFont fonts[3] = {LabelLayout::font(LabelLayout::Kind::Country),
                          LabelLayout::font(LabelLayout::Kind::Capital),
                          LabelLayout::font(LabelLayout::Kind::City)};
  const QFontMetricsF metrics[3] = {QFontMetricsF(fonts[0]), QFontMetricsF(fonts[1]),
                                    QFontMetricsF(fonts[2])};
};

void paintLabel(QPainter &painter, const LabelLayout::Label &label, const QPointF &at,
                const LabelFonts &fonts, const LabelPainter::Colours &colours) {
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
  const int kind = int(label.kind);
  paintHaloedText(painter, at + label.textOffset, fonts.fonts[kind], fonts.metrics[kind], label.text,
                  label.kind == LabelLayout::Kind::Country ? colours.countryText : colours.text,
                  colours.halo);
}

} // namespace

LabelPainter::Colours LabelPainter::mapColours() {
  return {palette::kLabelText, palette::kLabelHalo, palette::kCountryText, palette::kPlaceDot};
}

void LabelPainter::paint(QPainter &painter, const TileFrame &frame, const LabelLayout &layout,
                         const Colours &colours) {
  painter.save();
  const LabelFonts fonts;
  for (int shift : {0, -1, 1}) {
    const QPointF wrap(shift, 0);
    for (const LabelLayout::Label *label : layout.labelsIn(frame.bounds.translated(wrap), frame.key.zoom))
      paintLabel(painter, *label, frame.toPixels(label->world - wrap), fonts, colours);
  }
  painter.restore();
}

} // namespace mapservice
