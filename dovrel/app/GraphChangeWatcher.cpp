/*
 * Observes one graph and its properties, and turns their events into a single modified flag,
 * signalled only when it flips. Watching another graph, or none, first detaches from the old one
 * and clears the flag.
 */
#include "dovrel/app/GraphChangeWatcher.h"

#include "dovrel/core/Graph.h"

GraphChangeWatcher::GraphChangeWatcher(QObject *parent) : QObject(parent) {}

GraphChangeWatcher::~GraphChangeWatcher() { stopWatching(); }

void GraphChangeWatcher::watch(dov::Graph *newGraph) {
  stopWatching();
  graph = newGraph;
  if (graph) {
    graph->addObserver(this);
    for (const std::string &name : graph->getProperties())
      graph->getProperty(name)->addObserver(this);
  }
  setModified(false);
}

void GraphChangeWatcher::stopWatching() {
  if (!graph)
    return;
  graph->removeObserver(this);
  for (const std::string &name : graph->getProperties())
    graph->getProperty(name)->removeObserver(this);
  graph = nullptr;
}

void GraphChangeWatcher::setModified(bool value) {
  if (value == modified)
    return;
  modified = value;
  emit modifiedChanged(modified);
}

void GraphChangeWatcher::treatEvents(const std::vector<dov::Event> &events) {
  bool changed = false;
  for (const dov::Event &event : events) {
    if (event.type == dov::Event::Type::Deleted) {
      // Forgetting the dead graph keeps stopWatching from calling into it later.
      if (event.sender == static_cast<dov::Observable *>(graph))
        graph = nullptr; // its properties go with it
      continue;
    }
    // A property added later must be observed too, or changes to its values would go unnoticed;
    // the addition itself also counts as a change.
    if (event.type == dov::Event::Type::AddProperty && graph && event.sender == graph)
      if (dov::PropertyInterface *added = graph->getProperty(event.name))
        added->addObserver(this);
    changed = true;
  }
  if (changed && !ignoring)
    setModified(true);
}
