#ifndef DOVREL_APP_GRAPHFILEOPENER_H
#define DOVREL_APP_GRAPHFILEOPENER_H

#include "dovrel/core/Graph.h"
#include "dovrel/core/io/GraphFileError.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// Reads a graph file, showing a progress dialog with a Cancel button when reading takes a while.
class GraphFileOpener {
public:
  // Null, with `error` filled, when the file cannot be read or the user cancelled.
  static std::unique_ptr<dov::Graph> open(const QString &path, QWidget *parent,
                                          dov::GraphFileError *error);
  // The dialog `open` shows while `path` is read; it appears only once reading takes a while.
  static std::unique_ptr<QProgressDialog> progressDialog(const QString &path, QWidget *parent);
};

#endif
