#include <QtTest>

// Runs the program as a user without a display would, and checks what it reports and draws.
class TestCommandLine : public QObject {
  Q_OBJECT
private slots:
  void problemsAreReportedAndTheWindowIsSaved_data();
  void problemsAreReportedAndTheWindowIsSaved();
  void plainViewOfTheExampleIsInThePicture();
  void unwritablePictureFails();
};

namespace {

struct Run {
  int exitCode = -1;
  QString errors;
};

Run runProgram(const QStringList &arguments) {
  QProcess program;
  program.start(DOV_BINARY_DIR "/bin/dovrel", arguments);
  Run run;
  if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
    return run;
  run.exitCode = program.exitCode();
  run.errors = QString::fromUtf8(program.readAllStandardError());
  return run;
}

bool isNodeBlue(QRgb pixel) {
  return qBlue(pixel) > 150 && qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) > qGreen(pixel) + 30;
}

} // namespace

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
  const Run run = runProgram(arguments << "--screenshot" << picture);
  const QString &errors = run.errors;
  QCOMPARE(run.exitCode, 0);
  if (reported.isEmpty())
    QVERIFY2(!errors.contains("dovrel:"), qPrintable(errors));
  else
    QVERIFY2(errors.contains("dovrel: ") && errors.contains(reported), qPrintable(errors));
  const QImage image(picture);
  QVERIFY(!image.isNull());
  QVERIFY(image.width() >= 800 && image.height() >= 500);
}

void TestCommandLine::plainViewOfTheExampleIsInThePicture() {
  QTemporaryDir out;
  const QString picture = out.filePath("view.png");
  const Run run = runProgram({DOV_SOURCE_DIR "/examples/us-airports.graphml", "--view",
                              "Graph Drawing", "--screenshot", picture});
  QCOMPARE(run.exitCode, 0);
  QVERIFY2(!run.errors.contains("dovrel:"), qPrintable(run.errors));
  const QImage image = QImage(picture).convertToFormat(QImage::Format_RGB32);
  QVERIFY(!image.isNull());
  // The view's white background and its blue nodes are there: an OpenGL drawing missing from
  // the picture would leave the view black.
  int white = 0, blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      white += pixel == qRgb(255, 255, 255);
      blue += isNodeBlue(pixel);
    }
  QVERIFY2(white > image.width() * image.height() / 4, qPrintable(QString::number(white)));
  QVERIFY2(blue > 2000, qPrintable(QString::number(blue)));
}

void TestCommandLine::unwritablePictureFails() {
  QTemporaryDir out;
  const Run run = runProgram({"--screenshot", out.filePath("absent/window.png")});
  QVERIFY(run.exitCode != 0 && run.exitCode != -1);
  QVERIFY2(run.errors.contains("cannot write the screenshot"), qPrintable(run.errors));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
