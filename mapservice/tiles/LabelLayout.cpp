/*
 * Chooses and positions the names for one zoom level, then answers which of them touch a given
 * area. The constructor does all the placing: important places first, then country names, then the
 * remaining places, each tested against the boxes already taken in an Occupancy grid. Accepted
 * labels are indexed by the cell of their anchor, and labelsIn searches those cells with a margin.
 * Boxes are kept in pixels relative to the anchor, so a layout also serves deeper zooms, where
 * anchors spread but text keeps its size.
 */
#include "mapservice/tiles/LabelLayout.h"

#include "mapservice/tiles/MercatorProjection.h"
#include "mapservice/tiles/WorldDataFormat.h"

#include <QFontMetricsF>

#include <cmath>

namespace mapservice {

namespace {

constexpr double kDotRadius = 3.0;
constexpr double kTextGap = 3.0;
// The widest label reaches this far from its place; tiles look this far around them.
constexpr double kMaxLabelReach = 320.0;
constexpr int kLastCountryZoom = 6;

// Placed boxes in world pixels, hashed by 64-pixel cells.
class Occupancy {
public:
  // Two boxes that intersect share at least one cell, so looking in the cells of this box is
  // enough.
  bool isFree(const QRectF &box) const {
    for (quint64 cell : cells(box))
      for (const QRectF &other : boxes_.value(cell))
        if (other.intersects(box))
          return false;
    return true;
  }
  void take(const QRectF &box) {
    for (quint64 cell : cells(box))
      boxes_[cell].append(box);
  }

private:
  static constexpr double kCell = 64.0;
  // A box from x 60 to 70 covers columns 0 and 1 and is filed under both. Adding one turns column
  // -1, reached by labels sticking out over the left edge, into 0, so it does not spill into the
  // row half of the key.
  static QVector<quint64> cells(const QRectF &box) {
    QVector<quint64> found;
    for (qint64 y = qint64(std::floor(box.top() / kCell)); y <= qint64(std::floor(box.bottom() / kCell)); ++y)
      for (qint64 x = qint64(std::floor(box.left() / kCell)); x <= qint64(std::floor(box.right() / kCell)); ++x)
        found.append(quint64(y + 1) << 32 | quint64(x + 1));
    return found;
  }
  QHash<quint64, QVector<QRectF>> boxes_;
};

} // namespace

// Measuring and painting both take their fonts from here; a different font in either would make
// text outgrow the boxes reserved for it.
QFont LabelLayout::font(Kind kind) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setHintingPreference(QFont::PreferNoHinting);
  switch (kind) {
  case Kind::Country:
    f.setPixelSize(11);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    f.setCapitalization(QFont::AllUppercase);
    break;
  case Kind::Capital:
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    break;
  case Kind::City:
    f.setPixelSize(11);
    break;
  }
  return f;
}

// Thresholds fall with the zoom: the infinite one at 0 admits nothing and the zero at 12 admits
// every place. The array length is tied to kLastLayoutZoom, so changing that constant means
// changing the table.
double LabelLayout::minimumImportance(int zoom) {
  static const double kByZoom[kLastLayoutZoom + 1] = {
      HUGE_VAL, 30e6, 12e6, 4e6, 1.5e6, 6e5, 2.5e5, 1e5, 4e4, 1.5e4, 5e3, 1, 0};
  return kByZoom[std::clamp(zoom, 0, kLastLayoutZoom)];
}

// A capital of 1,000,000 people counts as 4,000,000 and qualifies from zoom 3, an ordinary city of
// that size from zoom 5.
double LabelLayout::importance(const WorldData::Place &place) {
  const double boost = place.kind == worldformat::Capital      ? 4.0
                       : place.kind == worldformat::RegionSeat ? 1.5
                                                               : 1.0;
  return place.population * boost;
}

LabelLayout::LabelLayout(WorldData &data, int zoom) : zoom_(std::min(zoom, kLastLayoutZoom)) {
  place(data);
}

void LabelLayout::place(WorldData &data) {
  if (zoom_ == 0)
    return; // a single tile for the whole world has no room for names
  const double worldPixels = MercatorProjection::worldPixels(zoom_);
  const double threshold = minimumImportance(zoom_);
  Occupancy occupied;

  const QFontMetricsF cityMetrics(font(Kind::City)), capitalMetrics(font(Kind::Capital));
  const QVector<WorldData::Place> &places = data.places();
  // Shared by both calls of placeCities, so the second goes on where the first stopped. A place
  // that found no room is passed over for good.
  int nextPlace = 0;
  // Places, in order, down to `least` importance.
  auto placeCities = [&](double least) {
    // Stops at the first place below the limit, which relies on places() being sorted by falling
    // importance.
    for (; nextPlace < places.size() && importance(places[nextPlace]) >= least; ++nextPlace) {
      const WorldData::Place &p = places[nextPlace];
      const Kind kind = p.kind == worldformat::Capital ? Kind::Capital : Kind::City;
      const QFontMetricsF &metrics = kind == Kind::Capital ? capitalMetrics : cityMetrics;
      const double width = metrics.horizontalAdvance(p.name), height = metrics.height();
      const QRectF dot(-kDotRadius, -kDotRadius, 2 * kDotRadius, 2 * kDotRadius);
      const double side = kDotRadius + kTextGap;
      // Top left corners of the text relative to the place, in order of preference: right, left,
      // above, below.
      const QPointF origins[] = {{side, -height / 2}, {-side - width, -height / 2},
                                 {-width / 2, -side - height}, {-width / 2, side}};
      const QPointF at = p.world * worldPixels;
      for (const QPointF &origin : origins) {
        // The dot belongs to the box, so later names cannot cover it.
        const QRectF box = QRectF(origin, QSizeF(width, height)).united(dot);
        if (!occupied.isFree(box.translated(at)))
          continue;
        occupied.take(box.translated(at));
        // Text is drawn from its baseline, hence the ascent added to the top edge. The stored box
        // stays relative to the place, unlike the translated one in the grid.
        labels_.append({p.name, kind, p.world, origin + QPointF(0, metrics.ascent()), box});
        break;
      }
    }
  };

  // The clearly important places of this zoom come before country names, the rest after.
  placeCities(2 * threshold);
  if (zoom_ <= kLastCountryZoom) {
    const QFontMetricsF metrics(font(Kind::Country));
    for (const WorldData::CountryLabel &country : data.countryLabels()) {
      const QString text = country.name.toUpper();
      // A name 100 pixels wide needs a country at least 80 pixels wide and one text line high.
      const double width = metrics.horizontalAdvance(text);
      // Only where the name roughly fits inside the country.
      if (country.extent.width() * worldPixels < width * 0.8 ||
          country.extent.height() * worldPixels < metrics.height())
        continue;
      const QRectF box(-width / 2, -metrics.height() / 2, width, metrics.height());
      const QPointF centre = country.world * worldPixels;
      if (!occupied.isFree(box.translated(centre)))
        continue;
      occupied.take(box.translated(centre));
      labels_.append({text, Kind::Country, country.world,
                      QPointF(-width / 2, metrics.ascent() - metrics.height() / 2), box});
    }
  }
  // At zoom 4 the first pass took places down to 3,000,000; this one goes down to 1,500,000 and
  // fills the gaps left by country names.
  placeCities(threshold);

  // Each label is filed once, under its anchor, so a search cannot return it twice.
  for (int i = 0; i < labels_.size(); ++i)
    cells_[cellOf(labels_[i].world)].append(i);
}

// At zoom 3 there are 8 cells a side, so x 0.3 gives 2.4 and cell 2. Positions outside the world
// go to the nearest edge cell.
quint64 LabelLayout::cellOf(const QPointF &world) const {
  const double count = std::ldexp(1.0, zoom_);
  const auto x = quint64(std::clamp(world.x() * count, 0.0, count - 1));
  const auto y = quint64(std::clamp(world.y() * count, 0.0, count - 1));
  return y << 32 | x;
}

// The pointers lead into labels_, which does not change after construction, so they hold as long
// as the layout does.
QVector<const LabelLayout::Label *> LabelLayout::labelsIn(const QRectF &area, int zoom) const {
  QVector<const Label *> found;
  const double worldPixels = MercatorProjection::worldPixels(zoom);
  // The pixel reach converted to world units at the requested zoom. A label anchored outside the
  // area can still extend into it.
  const double reach = kMaxLabelReach / worldPixels;
  const QRectF around = area.adjusted(-reach, -reach, reach, reach);
  // Cells stay those of the layout's own zoom, whatever zoom is requested, because the index was
  // built with them.
  const quint64 first = cellOf(around.topLeft()), last = cellOf(around.bottomRight());
  for (quint64 y = first >> 32; y <= last >> 32; ++y)
    for (quint64 x = first & 0xffffffffu; x <= (last & 0xffffffffu); ++x)
      for (int i : cells_.value(y << 32 | x)) {
        const Label &label = labels_[i];
        // The anchor scales with the requested zoom while the box keeps its pixel size. The cell
        // search is coarse, so this exact test decides.
        const QRectF box(label.world * worldPixels + label.box.topLeft(), label.box.size());
        const QRectF pixels(area.topLeft() * worldPixels, area.size() * worldPixels);
        if (box.intersects(pixels))
          found.append(&label);
      }
  return found;
}

} // namespace mapservice
