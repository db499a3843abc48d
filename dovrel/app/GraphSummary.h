#ifndef DOVREL_APP_GRAPHSUMMARY_H
#define DOVREL_APP_GRAPHSUMMARY_H

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace dov {
class Graph;
}

// The open graph at a glance: its name, file, size and properties; or why it could not be opened.
class GraphSummary : public QWidget {
  Q_OBJECT
public:
  explicit GraphSummary(QWidget *parent = nullptr);

  void showGraph(const dov::Graph &graph, const QString &path);
  void showFailure(const QString &path, const QString &message);
  void showNothing();

private:
  void showFacts(bool shown);

  QLabel *title;
  QLabel *message;
  QWidget *facts;
  QLabel *file;
  QLabel *nodes;
  QLabel *edges;
  QLabel *propertyCount;
  QTreeWidget *properties;
};

#endif
