#ifndef FUZZ_GRAPHFILES_GRAPHDESCRIPTION_H
#define FUZZ_GRAPHFILES_GRAPHDESCRIPTION_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/PropertyInterface.h"

#include <string>

// A graph as text (nodes, edge ends, every property's type, defaults and values), so that two
// graphs read from files compare equal exactly when they hold the same.
inline std::string describeGraph(const dov::Graph &g) {
  std::string text = std::to_string(g.numberOfNodes()) + " nodes, edges:";
  for (dov::edge e : g.edges())
    text += " " + std::to_string(g.source(e).id) + ">" + std::to_string(g.target(e).id);
  for (const std::string &name : g.getProperties()) {
    const dov::PropertyInterface *p = g.getProperty(name);
    text += "\n" + name + " " + p->getTypename() + " " + p->getNodeDefaultStringValue() + " " +
            p->getEdgeDefaultStringValue();
    for (dov::node n : g.nodes())
      text += "|" + p->getNodeStringValue(n);
    for (dov::edge e : g.edges())
      text += "|" + p->getEdgeStringValue(e);
  }
  return text;
}

#endif
