#include "dovrel/app/GraphFileOpener.h"

#include "dovrel/core/io/GraphFile.h"

#include <QFileInfo>
#include <QProgressDialog>

std::unique_ptr<dov::Graph> GraphFileOpener::open(const QString &path, QWidget *parent,
                                                  dov::GraphFileError *error) {
  constexpr int steps = 1000;
  QProgressDialog progress(
      QProgressDialog::tr("Opening %1…").arg(QFileInfo(path).fileName()),
      QProgressDialog::tr("Cancel"), 0, steps, parent);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  progress.setAutoClose(false);
  std::unique_ptr<dov::Graph> graph = dov::openGraphFile(
      path.toStdString(), error, [&progress](double fraction) {
        progress.setValue(static_cast<int>(fraction * steps));
        return !progress.wasCanceled();
      });
  return graph;
}
