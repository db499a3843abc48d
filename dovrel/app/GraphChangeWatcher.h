#ifndef DOVREL_APP_GRAPHCHANGEWATCHER_H
#define DOVREL_APP_GRAPHCHANGEWATCHER_H

#include "dovrel/core/Observable.h"

#include <QObject>

namespace dov {
class Graph;
}

// Tells whether a graph changed since it was opened or saved: it observes the graph and every
// property the graph lists, including those added later.
class GraphChangeWatcher : public QObject, public dov::Observer {
  Q_OBJECT
public:
  explicit GraphChangeWatcher(QObject *parent = nullptr);
  ~GraphChangeWatcher() override;

  // Starts over, unmodified, on `graph` (null for none).
  void watch(dov::Graph *graph);
  bool isModified() const { return modified; }
  void setModified(bool modified);
  // While ignoring, changes do not count: a view placing nodes as it opens is no edit.
  void setIgnoring(bool ignoring) { this->ignoring = ignoring; }

  void treatEvents(const std::vector<dov::Event> &events) override;

signals:
  void modifiedChanged(bool modified);

private:
  void stopWatching();

  dov::Graph *graph = nullptr;
  bool modified = false;
  bool ignoring = false;
};

#endif
