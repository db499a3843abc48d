/*
 * Checks two ways of replacing a file, one call given all the bytes and a writer fed piece by
 * piece between begin and commit. Either the whole new content ends up in place, or the old file
 * stays as it was and the system's own error text comes back. Failures are provoked by a FullDisk
 * guard held only around the write, by dropping a writer uncommitted and by a missing folder. Each
 * test works in its own temporary folder.
 */
#include "dovrel/core/io/AtomicFile.h"
#include "dovrel/core/io/AtomicFileWriter.h"

#include "support/FullDisk.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace dov;

namespace {

QByteArray fileBytes(const QString &path) {
  QFile file(path);
  // A marker stands in for a file that cannot be opened, so that a comparison fails with a
  // readable value instead of seeing an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writePlainly(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Bytes that show where a cut fell.
QByteArray numberedLines(int count) {
  QByteArray bytes;
  for (int i = 0; i < count; ++i)
    bytes += "line " + QByteArray::number(i) + "\n";
  return bytes;
}

// The same bytes through the streaming writer, in small writes as a text writer makes them.
bool streamInSmallWrites(const QString &path, const QByteArray &bytes, QString *error) {
  AtomicFileWriter writer(path);
  if (!writer.begin(error))
    return false;
  // The last mid() may hold fewer than seven bytes. A negative result ends the loop, and commit
  // then has to return false and fill in the error, as write takes no error argument.
  for (int at = 0; at < bytes.size(); at += 7)
    if (writer.write(bytes.mid(at, 7)) < 0)
      break;
  return writer.commit(error);
}

// POSIX gives EFBIG for a write past the file size limit; its text is asked of the system because
// the wording varies.
const QString fileTooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));

} // namespace

class TestAtomicFile : public QObject {
  Q_OBJECT

private slots:
  void writesTheWholeFile();
  void aFailedWriteKeepsTheOldFileAndNamesTheCause_data();
  void aFailedWriteKeepsTheOldFileAndNamesTheCause();
  void aWriterGoneWithoutCommitKeepsTheOldFile();
  void aMissingFolderIsNamed();
};

void TestAtomicFile::writesTheWholeFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("f.txt");
  writePlainly(path, "old");
  const QByteArray bytes = numberedLines(100000);
  QString error;
  QVERIFY2(writeFileAtomically(path, bytes, &error), qPrintable(error));
  QCOMPARE(fileBytes(path), bytes);
  QVERIFY2(streamInSmallWrites(path, bytes + "more", &error), qPrintable(error));
  QCOMPARE(fileBytes(path), bytes + "more");
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.txt"});
}

void TestAtomicFile::aFailedWriteKeepsTheOldFileAndNamesTheCause_data() {
  QTest::addColumn<bool>("streamed");
  QTest::addColumn<int>("newSize");
  QTest::addColumn<int>("limit");
  // A file that fits in one piece fails only when the pending bytes are written at commit; a
  // larger one fails part-way, where the system takes only part of a piece.
  for (const bool streamed : {false, true}) {
    const char *how = streamed ? "streamed" : "at once";
    QTest::addRow("%s, small, nothing fits", how) << streamed << 2000 << 0;
    QTest::addRow("%s, small, all but the last byte", how) << streamed << 2000 << 1999;
    // Seven-byte writes straddle this limit as well: 142857 of them end at 999999 and the next
    // would reach 1000006.
    QTest::addRow("%s, large, cut in a piece", how) << streamed << 3000000 << 1000001;
    QTest::addRow("%s, large, all but the last byte", how) << streamed << 3000000 << 2999999;
  }
}

void TestAtomicFile::aFailedWriteKeepsTheOldFileAndNamesTheCause() {
  QFETCH(bool, streamed);
  QFETCH(int, newSize);
  QFETCH(int, limit);
  QTemporaryDir dir;
  const QString path = dir.filePath("f.txt");
  // Old files both larger and smaller than the limit: the limit concerns only what is written.
  for (const QByteArray &old : {numberedLines(10), numberedLines(500000)}) {
    writePlainly(path, old);
    // A line has at least seven bytes, so newSize / 7 + 1 lines are enough before the cut: 2000
    // gives 286 lines and at least 2002 bytes.
    const QByteArray bytes = numberedLines(newSize / 7 + 1).left(newSize);
    QCOMPARE(bytes.size(), newSize);
    QString error;
    bool written = true;
    {
      // The guard must be gone before the next pass, where writePlainly writes 5888890 bytes, more
      // than any limit in the table.
      const FullDisk fullDisk{rlim_t(limit)};
      QVERIFY(fullDisk.isActive());
      written = streamed ? streamInSmallWrites(path, bytes, &error)
                         : writeFileAtomically(path, bytes, &error);
    }
    QVERIFY(!written);
    QCOMPARE(error, fileTooLarge);
    QVERIFY(fileBytes(path) == old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.txt"});
  }
}

void TestAtomicFile::aWriterGoneWithoutCommitKeepsTheOldFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("f.txt");
  writePlainly(path, "old");
  {
    // The writer is destroyed at the closing brace without a commit; the checks come after it so
    // that its cleanup has run.
    AtomicFileWriter writer(path);
    QVERIFY(writer.begin(nullptr));
    QCOMPARE(writer.write(numberedLines(100000)), numberedLines(100000).size());
  }
  QCOMPARE(fileBytes(path), QByteArray("old"));
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.txt"});
}

void TestAtomicFile::aMissingFolderIsNamed() {
  QTemporaryDir dir;
  QString error;
  QVERIFY(!writeFileAtomically(dir.filePath("missing/f.txt"), "x", &error));
  QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOENT)));
  QVERIFY(!streamInSmallWrites(dir.filePath("missing/f.txt"), "x", &error));
  QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOENT)));
}

QTEST_APPLESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
