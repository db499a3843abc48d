/*
 * Shows the properties of one graph element as a flat table and follows the graph by observing it.
 * `shown` holds one observed property per row, filled by `reloadProperties`. Values travel as
 * text: `data` parses a property's string into a typed variant, and `setData` formats a variant
 * back. An edit is not announced by `setData` itself; it returns as an event to `treatEvents`,
 * which either updates single rows or resets the model. Once the graph is deleted, `graphObserved`
 * is null and the table is empty.
 */
#include "dovrel/gui/models/GraphElementModel.h"

#include "dovrel/gui/QtColors.h"

namespace dov {

GraphElementModel::GraphElementModel(Graph *graph, unsigned elementId, QObject *parent)
    : QAbstractItemModel(parent), graphObserved(graph), id(elementId) {
  if (graphObserved)
    graphObserved->addObserver(this);
  // This may run in the constructor because it calls neither `isNode` nor `elementExists`, which
  // are still pure virtual at this point.
  reloadProperties();
}

GraphElementModel::~GraphElementModel() {
  // A registration left behind would let later events reach a destroyed model.
  for (PropertyInterface *property : shown)
    property->removeObserver(this);
  if (graphObserved)
    graphObserved->removeObserver(this);
}

void GraphElementModel::reloadProperties() {
  // Calls into the old pointers, so they must still be alive; `treatEvents` empties the list
  // beforehand when one may have been deleted.
  for (PropertyInterface *property : shown)
    property->removeObserver(this);
  shown.clear();
  if (!graphObserved)
    return;
  for (const std::string &name : graphObserved->getProperties()) {
    PropertyInterface *property = graphObserved->getProperty(name);
    property->addObserver(this);
    shown.push_back(property);
  }
}

PropertyInterface *GraphElementModel::propertyAt(int row) const {
  // Null for a row out of range, including the -1 of an invalid index, so callers can pass a
  // view's row unchecked.
  return row >= 0 && row < static_cast<int>(shown.size()) ? shown[row] : nullptr;
}

QModelIndex GraphElementModel::index(int row, int column, const QModelIndex &parent) const {
  if (parent.isValid() || column != 0 || !propertyAt(row))
    return QModelIndex();
  return createIndex(row, column);
}

QModelIndex GraphElementModel::parent(const QModelIndex &) const { return QModelIndex(); }

int GraphElementModel::rowCount(const QModelIndex &parent) const {
  // An element that has left the graph has no rows, even though `shown` still lists the graph's
  // properties.
  return parent.isValid() || !elementExists() ? 0 : static_cast<int>(shown.size());
}

int GraphElementModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 1;
}

QVariant GraphElementModel::headerData(int section, Qt::Orientation orientation,
                                       int role) const {
  if (role != Qt::DisplayRole)
    return QVariant();
  if (orientation == Qt::Horizontal)
    return tr("Value");
  PropertyInterface *property = propertyAt(section);
  return property ? QString::fromStdString(property->getName()) : QVariant();
}

std::string GraphElementModel::textOf(PropertyInterface *property) const {
  return isNode() ? property->getNodeStringValue(node(id)) : property->getEdgeStringValue(edge(id));
}

bool GraphElementModel::setText(PropertyInterface *property, const std::string &text) {
  return isNode() ? property->setNodeStringValue(node(id), text)
                  : property->setEdgeStringValue(edge(id), text);
}

QVariant GraphElementModel::value(PropertyInterface *property) const {
  const std::string text = textOf(property);
  // The type name decides the variant's type and through it the editor: an "int" property holding
  // "42" yields the integer 42, which `DovrelItemDelegate` edits in a spin box. Types not tested
  // here stay text.
  const std::string type = property->getTypename();
  if (type == "double") {
    double v = 0;
    DoubleType::fromString(v, text);
    return v;
  }
  if (type == "int") {
    int v = 0;
    IntegerType::fromString(v, text);
    return v;
  }
  if (type == "bool") {
    bool v = false;
    BooleanType::fromString(v, text);
    return v;
  }
  if (type == "color") {
    Color c;
    ColorType::fromString(c, text);
    return toQColor(c);
  }
  return QString::fromStdString(text);
}

bool GraphElementModel::setValue(PropertyInterface *property, const QVariant &value) {
  const std::string type = property->getTypename();
  if (type == "color") {
    const QColor colour = value.value<QColor>();
    // Refused before anything is written, so the property keeps its old colour.
    if (!colour.isValid())
      return false;
    return setText(property, ColorType::toString(toColor(colour)));
  }
  if (type == "double")
    return setText(property, formatDouble(value.toDouble()));
  if (type == "bool")
    return setText(property, BooleanType::toString(value.toBool()));
  // Integers take this path too: 42 becomes the text "42".
  return setText(property, value.toString().toStdString());
}

QVariant GraphElementModel::data(const QModelIndex &index, int role) const {
  PropertyInterface *property = propertyAt(index.row());
  if (!property || !elementExists())
    return QVariant();
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return value(property);
  if (role == Qt::ToolTipRole)
    return QString::fromStdString(property->getName() + " (" + property->getTypename() + ")");
  return QVariant();
}

bool GraphElementModel::setData(const QModelIndex &index, const QVariant &newValue, int role) {
  PropertyInterface *property = propertyAt(index.row());
  if (role != Qt::EditRole || !property || !elementExists())
    return false;
  // The property's observer call below reports the change.
  return setValue(property, newValue);
}

Qt::ItemFlags GraphElementModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void GraphElementModel::treatEvents(const std::vector<Event> &events) {
  // The whole batch is read before the model acts, so several structural changes cause one reset,
  // which also makes single row updates needless.
  bool reset = false;
  std::vector<int> changedRows;
  for (const Event &event : events) {
    if (event.sender == graphObserved) {
      if (event.type == Event::Type::Deleted) {
        // With null here `elementExists` is false in the subclasses, and the destructor makes no
        // call into the graph.
        graphObserved = nullptr;
        shown.clear();
        reset = true;
      } else if (event.type == Event::Type::AddProperty || event.type == Event::Type::DelProperty ||
                 (isNode() && event.type == Event::Type::DelNode && event.id == id) ||
                 (!isNode() && event.type == Event::Type::DelEdge && event.id == id)) {
        // Added or deleted properties change the rows, and the loss of this very element removes
        // them all. For a model of node 5, the deletion of node 7 is ignored.
        reset = true;
      }
      continue;
    }
    // Other senders are taken as properties. A single value counts when both kind and id match, a
    // change of all values when the kind matches; `ManyValues` is accepted without a test of kind
    // or id.
    const bool ours =
        (isNode() && event.type == Event::Type::NodeValue && event.id == id) ||
        (!isNode() && event.type == Event::Type::EdgeValue && event.id == id) ||
        (isNode() && event.type == Event::Type::AllNodeValue) ||
        (!isNode() && event.type == Event::Type::AllEdgeValue) ||
        event.type == Event::Type::ManyValues || event.type == Event::Type::Deleted;
    if (!ours)
      continue;
    // The sender is compared by address and not used otherwise, which also holds for a deleted
    // property.
    for (std::size_t row = 0; row < shown.size(); ++row)
      if (shown[row] == event.sender)
        changedRows.push_back(static_cast<int>(row));
    if (event.type == Event::Type::Deleted)
      reset = true;
  }
  if (reset) {
    beginResetModel();
    if (graphObserved) {
      // A deleted property's pointer is dangling: drop it before unobserving the rest.
      std::vector<PropertyInterface *> still;
      for (const std::string &name : graphObserved->getProperties())
        still.push_back(graphObserved->getProperty(name));
      for (PropertyInterface *property : shown)
        if (std::find(still.begin(), still.end(), property) != still.end())
          property->removeObserver(this);
      // Must be empty before `reloadProperties`, whose first loop would otherwise call into the
      // deleted property.
      shown.clear();
      reloadProperties();
    }
    endResetModel();
    return;
  }
  // Reached when the set of rows is unchanged; a row hit by several events is announced once for
  // each.
  for (int row : changedRows)
    emit dataChanged(index(row, 0), index(row, 0));
}

} // namespace dov
