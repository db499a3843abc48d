#include <QtTest>

// Runs the program as a user without a display would, and checks what it reports and draws.
class TestCommandLine : public QObject {
  Q_OBJECT
private slots:
  void problemsAreReportedAndTheWindowIsSaved_data();
  void problemsAreReportedAndTheWindowIsSaved();
};

void TestCommandLine::problemsAreReportedAndTheWindowIsSaved_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("reported");
  const QString data = DOV_SOURCE_DIR "/tests/dovrel/app/data/";
  QTest::newRow("graph") << QStringList{data + "cities.graphml"} << QString();
  QTest::newRow("truncated graph") << QStringList{data + "truncated.graphml"}
                                   << QString("truncated.graphml, line 9:");
  QTest::newRow("missing graph") << QStringList{data + "absent.graphml"}
                                 << QString("absent.graphml: ");
  QTest::newRow("unknown view") << QStringList{"--view", "Nothing"}
                                << QString("No view named \"Nothing\" exists");
  QTest::newRow("missing plug-in folder")
      << QStringList{"--plugins", data + "absent"} << QString("the plug-in folder does not exist");
  QTest::newRow("file that is no library")
      << QStringList{"--plugins", data + "plugins"} << QString("plugins/not-a-library.so: ");
}

void TestCommandLine::problemsAreReportedAndTheWindowIsSaved() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, reported);
  QTemporaryDir out;
  const QString picture = out.filePath("window.png");
  QProcess program;
  program.start(DOV_BINARY_DIR "/bin/dovrel", arguments << "--screenshot" << picture);
  QVERIFY(program.waitForFinished(60000));
  const QString errors = QString::fromUtf8(program.readAllStandardError());
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
  if (reported.isEmpty())
    QVERIFY2(!errors.contains("dovrel:"), qPrintable(errors));
  else
    QVERIFY2(errors.contains("dovrel: ") && errors.contains(reported), qPrintable(errors));
  const QImage image(picture);
  QVERIFY(!image.isNull());
  QVERIFY(image.width() >= 800 && image.height() >= 500);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
