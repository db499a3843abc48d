/*
 * Takes one writer through begin, write and commit, stopping at the first step that fails.
 */
#include "dovrel/core/io/AtomicFile.h"

#include "dovrel/core/io/AtomicFileWriter.h"

namespace dov {

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *errorText) {
  AtomicFileWriter writer(path);
  QString cause;
  const bool written =
      writer.begin(&cause) && writer.write(bytes) == bytes.size() && writer.commit(&cause);
  // A failed write leaves `cause` empty, so the text comes from the writer itself.
  if (!written && errorText)
    *errorText = cause.isEmpty() ? writer.errorString() : cause;
  return written;
}

} // namespace dov
