#ifndef DOVREL_GUI_MODELS_GLSIMPLEENTITYITEMMODEL_H
#define DOVREL_GUI_MODELS_GLSIMPLEENTITYITEMMODEL_H

#include <QAbstractItemModel>
#include <QStringList>

namespace dov {

class GlSimpleEntity;

// The editable properties of one scene entity, one row each (the name in the vertical header,
// the value in the only column): for a GlComplexPolygon its fill colour then its outline colour,
// for a GlSphere its colour; other entities have no rows. Edits change the entity and emit
// `entityChanged`, so that whoever shows the scene can redraw it. The entity must outlive the
// model.
class GlSimpleEntityItemModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit GlSimpleEntityItemModel(GlSimpleEntity *entity, QObject *parent = nullptr);

  GlSimpleEntity *entity() const { return shown; }
  // The names of the rows, in order.
  QStringList propertiesNames() const;

  QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
  void entityChanged(dov::GlSimpleEntity *entity);

private:
  GlSimpleEntity *shown;
};

} // namespace dov

#endif
