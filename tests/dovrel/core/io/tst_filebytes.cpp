/*
 * Checks a file reader built with a byte limit: content up to and including the limit comes back
 * whole, and one byte more is refused with a message that prints the limit. A data table gives the
 * sizes around the limit, and a separate case reads a device that has no end.
 */
#include "dovrel/core/io/FileBytes.h"

#include "StringOutput.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dov;

class TestFileBytes : public QObject {
  Q_OBJECT
private slots:
  void readsUpToTheLimit_data();
  void readsUpToTheLimit();
  void anEndlessDeviceIsRefusedAtTheLimit();
};

void TestFileBytes::readsUpToTheLimit_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<bool>("read");
  QTest::newRow("empty") << 0 << true;
  QTest::newRow("at the limit") << 1000 << true;
  QTest::newRow("one byte over") << 1001 << false;
}

void TestFileBytes::readsUpToTheLimit() {
  QFETCH(int, size);
  QFETCH(bool, read);
  QTemporaryDir dir;
  const QString path = dir.filePath("f");
  QByteArray content(size, 'a');
  for (int i = 0; i < size; ++i)
    content[i] = char('a' + i % 26);
  {
    // The inner scope closes the file, so its buffered bytes are on disk before it is opened again
    // by path.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(size));
  }
  FileBytes bytes(1000);
  std::string message;
  QCOMPARE(bytes.open(path.toStdString(), &message), read);
  if (read) {
    QCOMPARE(bytes.text(), content.toStdString());
  } else {
    QCOMPARE(message, std::string("is too large to read (over 1000 bytes)"));
    QVERIFY(bytes.bytes().empty());
  }
}

// A device that tells no size is read only up to the limit.
void TestFileBytes::anEndlessDeviceIsRefusedAtTheLimit() {
  // 4 << 20 is 4194304 bytes, printed as 4 MiB.
  FileBytes bytes(qint64(4) << 20);
  std::string message;
  QVERIFY(!bytes.open("/dev/zero", &message));
  QCOMPARE(message, std::string("is too large to read (over 4 MiB)"));
}

QTEST_APPLESS_MAIN(TestFileBytes)
#include "tst_filebytes.moc"
