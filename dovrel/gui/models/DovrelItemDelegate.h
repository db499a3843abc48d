#ifndef DOVREL_GUI_DOVRELITEMDELEGATE_H
#define DOVREL_GUI_DOVRELITEMDELEGATE_H

#include <QStyledItemDelegate>

namespace dov {

// Editors by value type: a colour button for colours, spin boxes for numbers, a check box for
// flags, a line for text; colours are painted as swatches.
class DovrelItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit DovrelItemDelegate(QObject *parent = nullptr);

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QString displayText(const QVariant &value, const QLocale &locale) const override;
};

} // namespace dov

#endif
