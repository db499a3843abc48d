#ifndef DOVREL_CORE_IO_ATOMICFILEWRITER_H
#define DOVREL_CORE_IO_ATOMICFILEWRITER_H

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace dov {

// A device that writes a new version of a file beside it and puts it in the file's place only on
// commit, once every byte has been written and synced to the disk; the old file stays as it was
// when any write fails or the writer goes without a commit. Every write is checked: after the first
// failure, writes fail and errorString() names the cause the system gave ("File too large", "No
// space left on device"). Writes are gathered into large pieces, so small ones (such as those of
// a QXmlStreamWriter) stay cheap.
class AtomicFileWriter : public QIODevice {
public:
  explicit AtomicFileWriter(const QString &path);

  // Opens the temporary file for writing; false, with the cause, when it cannot be made.
  bool begin(QString *errorText);
  // Writes what is pending, syncs it and replaces the file; false, with the cause of the first
  // failure, when anything did not reach the disk (the old file is then kept).
  bool commit(QString *errorText);

  bool isSequential() const override { return true; }

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *data, qint64 size) override;

private:
  bool writeOut(const char *data, qint64 size);
  bool syncToDisk();
  bool fail(const QString &cause, QString *errorText = nullptr);
  bool discard(QString *errorText);

  // Deletes its temporary file unless committed.
  QSaveFile file;
  QByteArray pending;
  QString firstFailure;
};

} // namespace dov

#endif
