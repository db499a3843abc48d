#ifndef DOVREL_GUI_GRAPHELEMENTMODEL_H
#define DOVREL_GUI_GRAPHELEMENTMODEL_H

#include "dovrel/core/Graph.h"

#include <QAbstractItemModel>

#include <string>
#include <vector>

namespace dov {

// The property values of one graph element, one row per named property of the graph (in name
// order, the name in the vertical header), editable. Rows follow the graph: added and deleted
// properties and changed values show at once.
class GraphElementModel : public QAbstractItemModel, public Observer {
  Q_OBJECT
public:
  GraphElementModel(Graph *graph, unsigned id, QObject *parent = nullptr);
  ~GraphElementModel() override;

  Graph *graph() const { return graphObserved; }
  unsigned elementId() const { return id; }
  // The property shown in a row.
  PropertyInterface *propertyAt(int row) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  void treatEvents(const std::vector<Event> &events) override;

protected:
  virtual bool isNode() const = 0;
  virtual bool elementExists() const = 0;

private:
  QVariant value(PropertyInterface *property) const;
  bool setValue(PropertyInterface *property, const QVariant &value);
  std::string textOf(PropertyInterface *property) const;
  bool setText(PropertyInterface *property, const std::string &text);
  void reloadProperties();

  Graph *graphObserved;
  unsigned id;
  std::vector<PropertyInterface *> shown;
};

} // namespace dov

#endif
