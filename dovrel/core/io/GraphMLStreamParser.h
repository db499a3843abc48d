#ifndef DOVREL_CORE_IO_GRAPHMLSTREAMPARSER_H
#define DOVREL_CORE_IO_GRAPHMLSTREAMPARSER_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFileError.h"

#include <memory>
#include <string>

class QIODevice;

namespace dov {

// Reads any GraphML document readGraphML takes, from any device, through Qt's XML stream reader,
// and names the line of any fault: the reader of record for what a document means and for every
// message about it.
std::unique_ptr<Graph> parseGraphMLStream(QIODevice &device, const std::string &fileName,
                                          GraphFileError *error,
                                          const GraphFileProgress &progress);

} // namespace dov

#endif
