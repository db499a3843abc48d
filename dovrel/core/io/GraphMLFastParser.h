#ifndef DOVREL_CORE_IO_GRAPHMLFASTPARSER_H
#define DOVREL_CORE_IO_GRAPHMLFASTPARSER_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFileError.h"

#include <memory>
#include <string>

class QIODevice;

namespace dov {

// Reads the GraphML documents tools commonly write several times faster than the stream parser,
// by scanning bytes: UTF-8 XML 1.0 with ASCII names, without a document type declaration or
// processing instructions, whose tags and values stay well under the stream parser's 64 MiB. It declines any other document, and any faulty one, without a message, setting
// `declined`: the stream parser then reads it and names its faults. What it reads is what the
// stream parser reads from the same bytes. `error` names a cancellation.
std::unique_ptr<Graph> parseGraphMLFast(QIODevice &device, const std::string &fileName,
                                        GraphFileError *error, const GraphFileProgress &progress,
                                        bool &declined);

} // namespace dov

#endif
