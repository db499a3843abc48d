/*
 * Keeps fuzz inputs as files in one temporary directory, through which each name is resolved.
 */
#include "fuzz/support/ScratchFolder.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

ScratchFolder::ScratchFolder() {
  // Without the folder no input can be tried: stop at once rather than report false findings.
  if (!m_folder.isValid())
    std::abort();
}

QString ScratchFolder::write(const QString &name, const QByteArray &bytes) const {
  const QString file = path(name);
  QFile out(file);
  // QFile buffers its writes, so a full disk may show only at the flush; going on would test a
  // truncated input.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
      !out.flush())
    std::abort();
  return file;
}

QString ScratchFolder::path(const QString &name) const { return m_folder.filePath(name); }

QStringList ScratchFolder::fileNames() const {
  // Without the Hidden filter a name such as ".poly" would be missed here and survive clear().
  return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void ScratchFolder::clear() const {
  QDir folder(m_folder.path());
  for (const QString &name : fileNames())
    folder.remove(name);
}
