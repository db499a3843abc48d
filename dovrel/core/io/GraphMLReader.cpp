/*
 * Opens a file and reads it with the fast parser, falling back to the stream parser from the same
 * position. Sequential devices go straight to the stream parser, since they cannot be rewound.
 */
#include "dovrel/core/io/GraphMLReader.h"

#include "dovrel/core/io/GraphMLFastParser.h"
#include "dovrel/core/io/GraphMLStreamParser.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace dov {

std::unique_ptr<Graph> readGraphML(QIODevice &device, const std::string &fileName,
                                   GraphFileError *error, const GraphFileProgress &progress) {
  // Progress never goes back when the stream parser reads again what the fast parser declined.
  double reached = 0;
  // With no callback this stays empty too, so a parser's test for one still works. The lambda
  // refers to locals and must not outlive this call.
  const GraphFileProgress forward =
      progress ? GraphFileProgress([&](double fraction) {
        // If the fast parser got to 0.6 before declining, a later 0.1 is passed on as 0.6.
        reached = std::max(reached, fraction);
        return progress(reached);
      })
               : GraphFileProgress();
  // The fast parser reads most documents; the stream parser reads the others and names every fault.
  if (!device.isSequential()) {
    const qint64 start = device.pos();
    bool declined = false;
    auto graph = parseGraphMLFast(device, fileName, error, forward, declined);
    // A null graph that was not declined is final, as after a cancellation, and must not start a
    // second read.
    if (!declined) {
      if (graph && progress)
        progress(1);
      return graph;
    }
    if (!device.seek(start)) {
      failGraphFile(error, fileName, 0,
                    "the file cannot be read again: " + device.errorString().toStdString());
      return nullptr;
    }
  }
  return parseGraphMLStream(device, fileName, error, forward);
}

std::unique_ptr<Graph> readGraphML(const std::string &path, GraphFileError *error,
                                   const GraphFileProgress &progress) {
  QFile file(QString::fromStdString(path));
  if (QFileInfo(file).isDir()) {
    failGraphFile(error, path, 0, "the file is a folder, not a file");
    return nullptr;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    failGraphFile(error, path, 0, "the file cannot be opened: " + file.errorString().toStdString());
    return nullptr;
  }
  return readGraphML(file, path, error, progress);
}

} // namespace dov
