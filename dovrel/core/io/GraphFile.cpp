/*
 * Picks the reader for a graph file by the end of its name and pairs node and edge tables that lie
 * side by side. A name ending in ".edges.csv" also ends in ".csv", so the edge table has to be
 * tested first.
 */
#include "dovrel/core/io/GraphFile.h"

#include "dovrel/core/io/CsvGraphReader.h"
#include "dovrel/core/io/GraphMLReader.h"

#include <QFileInfo>

#include <cctype>

namespace dov {

namespace {

constexpr const char *kEdgeSuffix = ".edges.csv";

// `suffix` must be in lower case, since only the letters of `text` are folded.
bool endsWith(const std::string &text, const std::string &suffix) {
  if (text.size() < suffix.size())
    return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) !=
        suffix[i])
      return false;
  return true;
}

bool isFile(const std::string &path) { return QFileInfo(QString::fromStdString(path)).isFile(); }

} // namespace

// The path must end in a four-character extension, which is cut off: "a/b.csv" gives
// "a/b.edges.csv".
std::string edgeTablePath(const std::string &nodeTablePath) {
  return nodeTablePath.substr(0, nodeTablePath.size() - 4) + kEdgeSuffix;
}

std::unique_ptr<Graph> openGraphFile(const std::string &path, GraphFileError *error,
                                     const GraphFileProgress &progress) {
  if (endsWith(path, ".graphml") || endsWith(path, ".xml"))
    return readGraphML(path, error, progress);
  if (endsWith(path, kEdgeSuffix)) {
    const std::string nodes =
        path.substr(0, path.size() - std::string(kEdgeSuffix).size()) + ".csv";
    // Without its node table the file falls through to the next test and is read as a node table.
    if (isFile(nodes))
      return readCsvGraph(nodes, path, error, progress);
  }
  if (endsWith(path, ".csv")) {
    const std::string edges = edgeTablePath(path);
    return readCsvGraph(path, isFile(edges) ? edges : std::string(), error, progress);
  }
  failGraphFile(error, path, 0,
                "unknown kind of graph file: the name should end in .graphml, .xml or .csv");
  return nullptr;
}

} // namespace dov
