#ifndef TESTS_AGREEMENT_REFERENCE_CSVGRAPHREADER_H
#define TESTS_AGREEMENT_REFERENCE_CSVGRAPHREADER_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFileError.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dov::reference {

// A graph from a node table and an optional edge table (see CsvTable for the text rules).
// Every node-table column becomes a node property named after its header cell, every edge-table
// column but "source" and "target" an edge property; types are inferred per column (CsvColumnType)
// and a name in both tables gets one property of a type that holds both. Empty cells keep the
// property's default. A column named "id" (any case) gives the node keys, which must be unique and
// not empty; without one the key of a node is its row number, 1 for the first row after the
// header. The edge table's "source" and "target" columns (any case) name node keys.
// Returns null, with the file and line in `error`, for any fault: no partial graph.
std::unique_ptr<Graph> readCsvGraph(const std::string &nodesPath, const std::string &edgesPath,
                                    GraphFileError *error, const GraphFileProgress &progress = {});

// The same from tables in memory; no edge table when `edges` is empty (std::nullopt).
std::unique_ptr<Graph> readCsvGraph(std::string_view nodes, const std::string &nodesName,
                                    std::optional<std::string_view> edges,
                                    const std::string &edgesName, GraphFileError *error,
                                    const GraphFileProgress &progress = {});

} // namespace dov::reference

#endif
