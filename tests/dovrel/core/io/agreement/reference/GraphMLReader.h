#ifndef TESTS_AGREEMENT_REFERENCE_GRAPHMLREADER_H
#define TESTS_AGREEMENT_REFERENCE_GRAPHMLREADER_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFileError.h"

#include <memory>
#include <string>

class QIODevice;

namespace dov::reference {

// A graph from a GraphML document. Keys for nodes, edges or all become properties named by their
// attr.name: boolean → bool, int → int, long → int (double once a value does not fit), float and
// double → double, string → string; the `dovrel.type` attribute written by writeGraphML restores
// layout, size and colour properties. A node key and an edge key of the same name share one
// property of a type that holds both. A blank value of a non-string key is a missing value: the
// default stays. Graph-level attributes, ports and extension data (keys with neither attr.name nor
// attr.type) are skipped; nested graphs are flattened into one graph; edges keep the direction
// written. Node ids other than "n0", "n1", … in document order are kept in a string property "id"
// unless the file has an attribute of that name.
// Returns null, with the line in `error`, for malformed XML, entity declarations, unknown keys,
// values of the wrong type, duplicate node ids, edges to unknown nodes and hyperedges: never a
// partial graph. The file is read as a stream; a single text, tag or comment over 64 MiB is refused
// once that much of it is read, so that memory follows the graph, not the largest piece of text.
std::unique_ptr<Graph> readGraphML(const std::string &path, GraphFileError *error,
                                   const GraphFileProgress &progress = {});

// The same from an open device; `fileName` names it in messages.
std::unique_ptr<Graph> readGraphML(QIODevice &device, const std::string &fileName,
                                   GraphFileError *error, const GraphFileProgress &progress = {});

} // namespace dov::reference

#endif
