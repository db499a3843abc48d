#ifndef DOVREL_CORE_IO_GRAPHMLWRITER_H
#define DOVREL_CORE_IO_GRAPHMLWRITER_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFileError.h"

#include <string>

class QIODevice;

namespace dov {

// Writes the graph as GraphML that readGraphML restores exactly: one key per property for nodes
// (and one for edges when edges hold anything but the type's default), each with its default and a
// <data> for every value that differs from it. Properties GraphML has no type for are written as
// strings marked with a `dovrel.type` attribute, so other tools still read their text form. Nodes
// are "n0", "n1", … in id order. The file is replaced only once all of it has been written, so a
// failed save keeps the old file. Fails, naming the property and element, for text XML cannot hold
// (control characters, invalid UTF-8).
bool writeGraphML(const Graph &graph, const std::string &path, GraphFileError *error,
                  const GraphFileProgress &progress = {});

// The same to an open device; `fileName` names it in messages.
bool writeGraphML(const Graph &graph, QIODevice &device, const std::string &fileName,
                  GraphFileError *error, const GraphFileProgress &progress = {});

} // namespace dov

#endif
