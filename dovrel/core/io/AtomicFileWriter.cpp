#include "dovrel/core/io/AtomicFileWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dov {

namespace {

// Pieces of this size reach the file in one system call each.
constexpr int kPieceSize = 256 * 1024;

QString systemCause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString &path) : file(path) {}

bool AtomicFileWriter::begin(QString *errorText) {
  // Unbuffered on both levels: the pieces gathered here are written at once, so that a failure
  // shows in the write that caused it rather than in a flush that commit would not check.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return fail(file.errorString(), errorText);
  pending.reserve(kPieceSize);
  return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool AtomicFileWriter::commit(QString *errorText) {
  if (!isOpen())
    return fail(tr("the file was not opened for writing"), errorText);
  if (!firstFailure.isEmpty() || !writeOut(pending.constData(), pending.size()) || !syncToDisk())
    return discard(errorText);
  pending.clear();
  QIODevice::close();
  if (!file.commit())
    return fail(file.errorString(), errorText);
  return true;
}

// A commit after a cancel deletes the temporary file at once.
bool AtomicFileWriter::discard(QString *errorText) {
  file.cancelWriting();
  file.commit();
  QIODevice::close();
  if (errorText)
    *errorText = firstFailure;
  return false;
}

qint64 AtomicFileWriter::readData(char *, qint64) { return -1; }

qint64 AtomicFileWriter::writeData(const char *data, qint64 size) {
  if (!firstFailure.isEmpty())
    return -1;
  if (pending.size() + size < kPieceSize) {
    pending.append(data, int(size));
    return size;
  }
  if (!writeOut(pending.constData(), pending.size()) || !writeOut(data, size))
    return -1;
  pending.clear();
  return size;
}

// The system may take part of a piece when the disk fills up; writing the rest then fails with the
// cause, where stopping at the short count would leave no cause at all.
bool AtomicFileWriter::writeOut(const char *data, qint64 size) {
  while (size > 0) {
    const qint64 written = file.write(data, size);
    if (written < 0)
      return fail(file.errorString());
    if (written == 0)
      return fail(tr("the system took none of the bytes written"));
    data += written;
    size -= written;
  }
  return true;
}

// Some file systems report a lack of space only when the data is synced; a file system that cannot
// sync this kind of file says so with EINVAL, which is no failure of the write.
bool AtomicFileWriter::syncToDisk() {
  if (::fsync(file.handle()) == 0 || errno == EINVAL)
    return true;
  return fail(systemCause(errno));
}

bool AtomicFileWriter::fail(const QString &cause, QString *errorText) {
  if (firstFailure.isEmpty()) {
    firstFailure = cause.isEmpty() ? tr("the file could not be written") : cause;
    setErrorString(firstFailure);
  }
  if (errorText)
    *errorText = firstFailure;
  return false;
}

} // namespace dov
