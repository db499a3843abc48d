/*
 * Mirrors a scene's layers and entities in a private tree of names, whose root is hidden and
 * stands for the invalid index; its children are the layers, and everything deeper is an entity.
 * `setScene` and `refresh` build the tree, while reads and edits go from a row back to the live
 * object through `layerOf` or `entityOf`. Model indexes carry raw `Row` pointers, so the tree may
 * be replaced only between `beginResetModel` and `endResetModel`.
 */
#include "dovrel/gui/models/SceneLayersModel.h"

#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlScene.h"

namespace dov {

// The empty root exists from the start, so `rowOf` has something to return before a scene is set.
SceneLayersModel::SceneLayersModel(QObject *parent)
    : QAbstractItemModel(parent), root(std::make_unique<Row>()) {}

SceneLayersModel::~SceneLayersModel() = default;

void SceneLayersModel::setScene(GlScene *newScene) {
  beginResetModel();
  scene = newScene;
  root = buildTree();
  endResetModel();
}

void SceneLayersModel::refresh() {
  std::unique_ptr<Row> fresh = buildTree();
  // A reset makes views lose their selection and expanded branches, so an unchanged tree is kept.
  if (sameTree(*fresh, *root))
    return;
  beginResetModel();
  root = std::move(fresh);
  endResetModel();
}

std::unique_ptr<SceneLayersModel::Row> SceneLayersModel::buildTree() const {
  auto top = std::make_unique<Row>();
  if (!scene)
    return top;
  auto add = [](Row &parent, const std::string &name) {
    auto child = std::make_unique<Row>();
    child->name = name;
    // Each row is held by its own `unique_ptr`, so this address and the returned one stay valid
    // when a vector of children grows.
    child->parent = &parent;
    // Taken before the push, so the first child gets 0.
    child->row = static_cast<int>(parent.children.size());
    parent.children.push_back(std::move(child));
    return parent.children.back().get();
  };
  // Composites are opened; their children come in name order.
  auto addEntities = [&add](Row &parent, const GlComposite &composite, auto &recurse) -> void {
    // The lambda cannot name itself while its type is being deduced, so it receives itself as
    // `recurse`.
    for (const auto &entry : composite.getGlEntities()) {
      Row *child = add(parent, entry.first);
      if (const auto *inner = dynamic_cast<const GlComposite *>(entry.second))
        recurse(*child, *inner, recurse);
    }
  };
  for (const auto &entry : scene->getLayersList()) {
    Row *layer = add(*top, entry.first);
    addEntities(*layer, *entry.second->getComposite(), addEntities);
  }
  return top;
}

bool SceneLayersModel::sameTree(const Row &a, const Row &b) {
  // Names, order and nesting are compared; visibility is not part of a row, as `data` reads it
  // from the scene.
  if (a.name != b.name || a.children.size() != b.children.size())
    return false;
  for (std::size_t i = 0; i < a.children.size(); ++i)
    if (!sameTree(*a.children[i], *b.children[i]))
      return false;
  return true;
}

SceneLayersModel::Row *SceneLayersModel::rowOf(const QModelIndex &index) const {
  // Mapping the invalid index to the root lets `index` and `rowCount` treat the top level like any
  // other.
  return index.isValid() ? static_cast<Row *>(index.internalPointer()) : root.get();
}

GlLayer *SceneLayersModel::layerOf(const Row *row) const {
  // Climbs until the parent is the root, which makes the row a layer. The root itself has no
  // parent and gives null below.
  while (row->parent && row->parent->parent)
    row = row->parent;
  return scene && row->parent ? scene->getLayer(row->name) : nullptr;
}

GlSimpleEntity *SceneLayersModel::entityOf(const Row *row) const {
  // The names from the layer down to the row.
  std::vector<const Row *> path;
  // The walk stops at the layer and leaves it out: for root > Main > group > circle, the path of
  // circle is group, circle. A layer's own path is empty, so the result is null.
  for (const Row *r = row; r->parent && r->parent->parent; r = r->parent)
    path.insert(path.begin(), r);
  GlLayer *layer = layerOf(row);
  if (!layer || path.empty())
    return nullptr;
  GlComposite *composite = layer->getComposite();
  GlSimpleEntity *entity = nullptr;
  for (const Row *step : path) {
    if (!composite)
      return nullptr;
    entity = composite->findGlEntity(step->name);
    // Null when the entity is no composite or is itself null; if a further name follows, the next
    // round then returns null.
    composite = dynamic_cast<GlComposite *>(entity);
  }
  return entity;
}

QModelIndex SceneLayersModel::index(int row, int column, const QModelIndex &parent) const {
  const Row *parentRow = rowOf(parent);
  if (column != 0 || row < 0 || row >= static_cast<int>(parentRow->children.size()))
    return QModelIndex();
  return createIndex(row, column, parentRow->children[row].get());
}

QModelIndex SceneLayersModel::parent(const QModelIndex &child) const {
  const Row *row = rowOf(child);
  // A layer's parent is the root, which has no index of its own, so layers report an invalid
  // parent.
  if (!child.isValid() || !row->parent || row->parent == root.get())
    return QModelIndex();
  // Uses the parent's position among its own siblings, so that the result equals the index that
  // `index` made for it.
  return createIndex(row->parent->row, 0, row->parent);
}

int SceneLayersModel::rowCount(const QModelIndex &parent) const {
  // By Qt's convention, children hang from column 0 alone.
  return parent.column() > 0 ? 0 : static_cast<int>(rowOf(parent)->children.size());
}

int SceneLayersModel::columnCount(const QModelIndex &) const { return 1; }

QVariant SceneLayersModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return tr("Layers and entities");
  return QVariant();
}

QVariant SceneLayersModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid())
    return QVariant();
  const Row *row = rowOf(index);
  const bool isLayer = row->parent == root.get();
  if (role == Qt::DisplayRole)
    return QString::fromStdString(row->name);
  if (role != Qt::CheckStateRole)
    return QVariant();
  if (isLayer) {
    const GlLayer *layer = layerOf(row);
    // An invalid variant leaves the row without a check box.
    return layer ? QVariant(layer->isVisible() ? Qt::Checked : Qt::Unchecked) : QVariant();
  }
  const GlSimpleEntity *entity = entityOf(row);
  return entity ? QVariant(entity->isVisible() ? Qt::Checked : Qt::Unchecked) : QVariant();
}

bool SceneLayersModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole)
    return false;
  const Row *row = rowOf(index);
  // `Qt::Checked` is 2, so a partial state, 1, counts as hidden.
  const bool visible = value.toInt() == Qt::Checked;
  if (row->parent == root.get()) {
    GlLayer *layer = layerOf(row);
    if (!layer)
      return false;
    layer->setVisible(visible);
  } else {
    GlSimpleEntity *entity = entityOf(row);
    if (!entity)
      return false;
    entity->setVisible(visible);
  }
  emit dataChanged(index, index, {Qt::CheckStateRole});
  emit visibilityChanged();
  return true;
}

Qt::ItemFlags SceneLayersModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  // The user-checkable flag lets a view send check state edits to `setData`; without the editable
  // flag, names cannot be typed over.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

} // namespace dov
