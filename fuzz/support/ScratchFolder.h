#ifndef FUZZ_SUPPORT_SCRATCHFOLDER_H
#define FUZZ_SUPPORT_SCRATCHFOLDER_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private folder for targets whose reader takes a file name: each input is written to a file in
// it, and emptied again before the next one. Made under $TMPDIR, which tools/fuzz.sh points at a
// memory file system when there is one.
class ScratchFolder {
public:
  ScratchFolder();

  // Writes `bytes` to `name` in the folder and returns the file's path.
  QString write(const QString &name, const QByteArray &bytes) const;
  QString path(const QString &name) const;
  // The names of the files in the folder, sorted.
  QStringList fileNames() const;
  // Removes every file in the folder.
  void clear() const;

private:
  QTemporaryDir m_folder;
};

#endif
