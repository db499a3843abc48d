/*
 * Lets item views edit and show values according to the type of the variant that the model
 * returns. A view calls `createEditor`, then `setEditorData` to fill the widget, and
 * `setModelData` to write the result back. The last two recognise the editor by its widget class,
 * so a new editor type must be added to all three. Painting goes through the base class, which
 * asks `displayText` for the text, and colours get a swatch on top.
 */
#include "dovrel/gui/models/DovrelItemDelegate.h"

#include "dovrel/gui/models/ColorButton.h"

#include <QCheckBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>

#include <cfloat>
#include <climits>

namespace dov {

DovrelItemDelegate::DovrelItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *DovrelItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const {
  const QVariant value = index.data(Qt::EditRole);
  switch (static_cast<QMetaType::Type>(value.type())) {
  case QMetaType::QColor:
    return new ColorButton(parent);
  case QMetaType::Double: {
    auto *spin = new QDoubleSpinBox(parent);
    // A new double spin box accepts 0 to 99.99 and would clamp negative or larger values as they
    // are loaded.
    spin->setRange(-DBL_MAX, DBL_MAX);
    spin->setDecimals(6);
    return spin;
  }
  case QMetaType::Int: {
    auto *spin = new QSpinBox(parent);
    // Replaces the default range of 0 to 99, for the same reason.
    spin->setRange(INT_MIN, INT_MAX);
    return spin;
  }
  case QMetaType::Bool:
    return new QCheckBox(parent);
  case QMetaType::QString:
    return new QLineEdit(parent);
  default:
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
}

void DovrelItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  const QVariant value = index.data(Qt::EditRole);
  // None of these widget classes derives from another, so the order of the tests does not matter.
  if (auto *button = qobject_cast<ColorButton *>(editor))
    button->setColor(value.value<QColor>());
  else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor))
    spin->setValue(value.toDouble());
  else if (auto *intSpin = qobject_cast<QSpinBox *>(editor))
    intSpin->setValue(value.toInt());
  else if (auto *check = qobject_cast<QCheckBox *>(editor))
    check->setChecked(value.toBool());
  else if (auto *line = qobject_cast<QLineEdit *>(editor))
    line->setText(value.toString());
  else
    QStyledItemDelegate::setEditorData(editor, index);
}

void DovrelItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const {
  if (auto *button = qobject_cast<ColorButton *>(editor))
    model->setData(index, button->color(), Qt::EditRole);
  else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor))
    model->setData(index, spin->value(), Qt::EditRole);
  else if (auto *intSpin = qobject_cast<QSpinBox *>(editor))
    model->setData(index, intSpin->value(), Qt::EditRole);
  else if (auto *check = qobject_cast<QCheckBox *>(editor))
    model->setData(index, check->isChecked(), Qt::EditRole);
  else if (auto *line = qobject_cast<QLineEdit *>(editor))
    model->setData(index, line->text(), Qt::EditRole);
  else
    QStyledItemDelegate::setModelData(editor, model, index);
}

void DovrelItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const {
  const QVariant value = index.data(Qt::DisplayRole);
  if (value.type() != QVariant::Color) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The base call comes first because it paints the cell's background and text, which would
  // otherwise cover the swatch.
  QStyledItemDelegate::paint(painter, option, index);
  // For a cell at the origin, 100 wide and 20 high, the side is 14 and `right()` is 99, so the
  // square starts at x 82, y 3.
  const int side = option.rect.height() - 6;
  const QRect swatch(option.rect.right() - side - 3, option.rect.top() + 3, side, side);
  // The painter is shared with the view, so the pen set here must not leak into the next cell.
  painter->save();
  painter->fillRect(swatch, value.value<QColor>());
  painter->setPen(option.palette.color(QPalette::Text));
  painter->drawRect(swatch);
  painter->restore();
}

QString DovrelItemDelegate::displayText(const QVariant &value, const QLocale &locale) const {
  if (value.type() == QVariant::Color) {
    const QColor c = value.value<QColor>();
    // Opaque red gives "(255, 0, 0, 255)".
    return QString("(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
  }
  // Ten significant digits hide binary rounding: 0.1 + 0.2 is shown as 0.3, with the locale's
  // decimal sign.
  if (value.type() == QVariant::Double)
    return locale.toString(value.toDouble(), 'g', 10);
  return QStyledItemDelegate::displayText(value, locale);
}

} // namespace dov
