/*
 * Presents an entity's colours as a flat table in which the row number alone selects the property.
 * The entity's type is tested at each call: `propertiesNames` yields the names, and so the row
 * count, while `colorAt` maps a row to a pair of accessors, so the two must cover the same types
 * in the same row order. Colours are not cached, so a read gives what the entity holds at that
 * moment.
 */
#include "dovrel/gui/models/GlSimpleEntityItemModel.h"

#include "dovrel/gui/QtColors.h"
#include "dovrel/ogl/GlComplexPolygon.h"
#include "dovrel/ogl/GlSphere.h"

namespace dov {

namespace {

// The colour of a row (0 and 1 for a polygon, 0 for a sphere), read or written through the
// accessors of the entity's type. False when the entity has no such row.
bool colorAt(GlSimpleEntity *entity, int row, Color *read, const Color *write) {
  // `write` is null for a plain read. Otherwise it is applied first, so `*read` receives what the
  // entity holds afterwards.
  if (auto *polygon = dynamic_cast<GlComplexPolygon *>(entity)) {
    if (row == 0) {
      if (write)
        polygon->setFillColor(*write);
      *read = polygon->getFillColor();
      return true;
    }
    if (row == 1) {
      if (write)
        polygon->setOutlineColor(*write);
      *read = polygon->getOutlineColor();
      return true;
    }
  }
  if (auto *sphere = dynamic_cast<GlSphere *>(entity); sphere && row == 0) {
    if (write)
      sphere->setColor(*write);
    *read = sphere->getColor();
    return true;
  }
  // A null entity ends here too, since casting null gives null; `*read` is then left untouched.
  return false;
}

} // namespace

GlSimpleEntityItemModel::GlSimpleEntityItemModel(GlSimpleEntity *entity, QObject *parent)
    : QAbstractItemModel(parent), shown(entity) {}

QStringList GlSimpleEntityItemModel::propertiesNames() const {
  if (dynamic_cast<GlComplexPolygon *>(shown))
    return {tr("Fill color"), tr("Outline color")};
  if (dynamic_cast<GlSphere *>(shown))
    return {tr("Color")};
  return {};
}

QModelIndex GlSimpleEntityItemModel::index(int row, int column, const QModelIndex &parent) const {
  // Rows have no children, so an index below a valid parent is refused.
  if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
    return QModelIndex();
  return createIndex(row, column);
}

QModelIndex GlSimpleEntityItemModel::parent(const QModelIndex &) const { return QModelIndex(); }

int GlSimpleEntityItemModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : propertiesNames().size();
}

int GlSimpleEntityItemModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 1;
}

QVariant GlSimpleEntityItemModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const {
  if (role != Qt::DisplayRole)
    return QVariant();
  if (orientation == Qt::Horizontal)
    return tr("Value");
  const QStringList names = propertiesNames();
  return section >= 0 && section < names.size() ? QVariant(names[section]) : QVariant();
}

QVariant GlSimpleEntityItemModel::data(const QModelIndex &index, int role) const {
  Color color;
  // Both roles return a QColor rather than text; `DovrelItemDelegate` has an editor and a text
  // form for it.
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole) ||
      !colorAt(shown, index.row(), &color, nullptr))
    return QVariant();
  return toQColor(color);
}

bool GlSimpleEntityItemModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !value.canConvert<QColor>())
    return false;
  const QColor wanted = value.value<QColor>();
  // A string passes `canConvert` by its type alone, but one that names no colour converts to an
  // invalid QColor and is refused here.
  if (!wanted.isValid())
    return false;
  Color color;
  const Color written = toColor(wanted);
  if (!colorAt(shown, index.row(), &color, &written))
    return false;
  // Sent once the entity has the new colour, so a listener that reads it back gets the new value.
  emit dataChanged(index, index);
  emit entityChanged(shown);
  return true;
}

Qt::ItemFlags GlSimpleEntityItemModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

} // namespace dov
