#ifndef DOVREL_CORE_IO_GRAPHFILE_H
#define DOVREL_CORE_IO_GRAPHFILE_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFileError.h"

#include <memory>
#include <string>

namespace dov {

// Opens a graph file by its extension (any case): ".graphml" and ".xml" are GraphML; ".csv" is a
// node table, with the edge table "<base>.edges.csv" beside it when that file exists. Opening
// "<base>.edges.csv" itself reads the pair when "<base>.csv" exists. Null, with `error` filled,
// when the file cannot be read.
std::unique_ptr<Graph> openGraphFile(const std::string &path, GraphFileError *error,
                                     const GraphFileProgress &progress = {});

// The edge table that belongs to a node table: "<base>.edges.csv" for "<base>.csv".
std::string edgeTablePath(const std::string &nodeTablePath);

} // namespace dov

#endif
