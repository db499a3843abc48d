#ifndef DOVREL_GUI_MODELS_SCENELAYERSMODEL_H
#define DOVREL_GUI_MODELS_SCENELAYERSMODEL_H

#include <QAbstractItemModel>

#include <memory>
#include <string>
#include <vector>

namespace dov {

class GlLayer;
class GlScene;
class GlSimpleEntity;

// The layers of a scene, in drawing order, each with its entities (in name order, composites
// opened), one column: the name, with a check box for the visibility. Checking a box shows or
// hides the layer or entity. Rows hold names, not pointers: each one is looked up in the scene
// when used, so a row whose entity was deleted shows nothing and edits nothing until `refresh`
// rebuilds the tree.
class SceneLayersModel : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit SceneLayersModel(QObject *parent = nullptr);
  ~SceneLayersModel() override;

  // The scene must outlive its use by the model; null empties the model.
  void setScene(GlScene *scene);
  // Rebuilds the rows when the scene's layers or entities changed.
  void refresh();

  QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
  // A visibility was changed through the model.
  void visibilityChanged();

private:
  struct Row {
    std::string name;
    Row *parent = nullptr;
    int row = 0;
    std::vector<std::unique_ptr<Row>> children;
  };

  std::unique_ptr<Row> buildTree() const;
  static bool sameTree(const Row &a, const Row &b);
  Row *rowOf(const QModelIndex &index) const;
  GlLayer *layerOf(const Row *row) const;
  GlSimpleEntity *entityOf(const Row *row) const;

  GlScene *scene = nullptr;
  std::unique_ptr<Row> root;
};

} // namespace dov

#endif
