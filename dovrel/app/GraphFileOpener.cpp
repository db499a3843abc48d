/*
 * Opens a graph file behind a modal progress dialog: the reader's callback moves the bar and
 * passes back whether the user has pressed Cancel.
 */
#include "dovrel/app/GraphFileOpener.h"

#include "dovrel/core/io/GraphFile.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>

namespace {

constexpr int steps = 1000;

} // namespace

std::unique_ptr<QProgressDialog> GraphFileOpener::progressDialog(const QString &path,
                                                                 QWidget *parent) {
  auto progress = std::make_unique<QProgressDialog>(
      QProgressDialog::tr("Opening %1…").arg(QFileInfo(path).fileName()),
      QProgressDialog::tr("Cancel"), 0, steps, parent);
  // The file name as written.
  auto *label = new QLabel(progress->labelText());
  label->setTextFormat(Qt::PlainText);
  progress->setLabel(label);
  // A modal QProgressDialog processes events inside setValue(), which is what lets a click on
  // Cancel arrive while open() is still in the reading call.
  progress->setWindowModality(Qt::WindowModal);
  progress->setMinimumDuration(500);
  progress->setAutoClose(false);
  return progress;
}

std::unique_ptr<dov::Graph> GraphFileOpener::open(const QString &path, QWidget *parent,
                                                  dov::GraphFileError *error) {
  const std::unique_ptr<QProgressDialog> progress = progressDialog(path, parent);
  return dov::openGraphFile(path.toStdString(), error, [&progress](double fraction) {
    // A fraction of 0.25 becomes 250 of the 1000 steps.
    progress->setValue(static_cast<int>(fraction * steps));
    return !progress->wasCanceled();
  });
}
