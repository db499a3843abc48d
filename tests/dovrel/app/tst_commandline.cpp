/*
 * Starts the built program as a separate process with --screenshot and judges it by exit code,
 * error output and picture. runProgram() does the waiting and gathers the first two in a Run; the
 * pictures are read back from a temporary folder, where their blue pixels show whether the graph
 * was drawn. Sessions are written as text just before the run that opens them.
 */
#include "tests/support/FullDisk.h"

#include <QtTest>

#include <optional>

// Runs the program as a user without a display would, and checks what it reports and draws.
class TestCommandLine : public QObject {
  Q_OBJECT
private slots:
  void problemsAreReportedAndTheWindowIsSaved_data();
  void problemsAreReportedAndTheWindowIsSaved();
  void plainViewOfTheExampleIsInThePicture();
  void sessionIsOpenedInEitherForm_data();
  void sessionIsOpenedInEitherForm();
  void unreadablePolygonFileOfASessionIsReportedWithoutADialog();
  void unwritablePictureFails_data();
  void unwritablePictureFails();
};

namespace {

const QString data = DOV_SOURCE_DIR "/tests/dovrel/app/data/";
const QString airports = DOV_SOURCE_DIR "/examples/us-airports.graphml";

// A run that blocks (on a dialog nobody can answer, say) is killed after this long.
constexpr int runLimitMs = 60000;

struct Run {
  // -1 when the program crashed or was killed at the limit.
  int exitCode = -1;
  // True when the process finished by itself within the limit. A crash counts as well, which is
  // why exitCode is kept separately.
  bool ended = false;
  QString errors;
};

Run runProgram(const QStringList &arguments) {
  QProcess program;
  program.start(DOV_BINARY_DIR "/bin/dovrel", arguments);
  Run run;
  run.ended = program.waitForFinished(runLimitMs);
  if (!run.ended) {
    // kill() only asks for the end; the second wait makes sure the process is gone before its
    // output is read.
    program.kill();
    program.waitForFinished();
  }
  run.errors = QString::fromUtf8(program.readAllStandardError());
  // After a crash exitCode() means nothing, so the -1 stays.
  if (run.ended && program.exitStatus() == QProcess::NormalExit)
    run.exitCode = program.exitCode();
  return run;
}

QString runLimitTripped(const Run &run) {
  return QString("still running after %1 s, killed; it wrote: %2")
      .arg(runLimitMs / 1000)
      .arg(run.errors);
}

// Blue has to be strong and clearly ahead of the other two: (100, 130, 200) passes since 200
// exceeds 150, 160 and 160, while white fails because 255 is not above 315.
bool isNodeBlue(QRgb pixel) {
  return qBlue(pixel) > 150 && qBlue(pixel) > qRed(pixel) + 60 && qBlue(pixel) > qGreen(pixel) + 30;
}

// The plain view's blue nodes in a picture: none when the view is not in it.
int nodeBluePixels(const QImage &picture) {
  // A picture that could not be loaded stays null with a size of 0 by 0, so the count is 0 and the
  // caller's threshold fails.
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  int blue = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      blue += isNodeBlue(image.pixel(x, y));
  return blue;
}

void writeText(const QString &path, const QString &text) {
  QFile file(path);
  // A failure here leaves only this helper: the test is marked as failed, but its caller runs on.
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}

// A session of one view on `graph`, with the view's state record given in its text form.
QString sessionText(const QString &graph, const QString &view, const QString &state) {
  // All three texts go in with one arg() call, so a "%2" inside a file path is not taken for a
  // placeholder. An empty state gives an empty dataset.
  return QString(R"({
  "kind": string "dovrel session",
  "graph": string "%1",
  "views": dataset { "view 1": dataset { "name": string "%2", "state": dataset { %3 } } },
  "currentView": int 0
})")
      .arg(graph, view, state);
}

} // namespace

void TestCommandLine::problemsAreReportedAndTheWindowIsSaved_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("reported");
  // A graph or session named on the command line that cannot be opened fails the run.
  QTest::addColumn<bool>("fails");
  // The one row without a problem: an empty text means that nothing may be reported.
  QTest::newRow("graph") << QStringList{data + "cities.graphml"} << QString() << false;
  QTest::newRow("truncated graph") << QStringList{data + "truncated.graphml"}
                                   << QString("truncated.graphml, line 9:") << true;
  QTest::newRow("missing graph") << QStringList{data + "absent.graphml"}
                                 << QString("absent.graphml: ") << true;
  QTest::newRow("missing session") << QStringList{"--session", data + "absent.dovrel-session"}
                                   << QString("absent.dovrel-session") << true;
  // A wrong view name is reported, but the graph still opens, so the run succeeds. The same holds
  // for the plug-in rows below.
  QTest::newRow("unknown view") << QStringList{"--view", "Nothing"}
                                << QString("No view named \"Nothing\" exists") << false;
  QTest::newRow("missing plug-in folder") << QStringList{"--plugins", data + "absent"}
                                          << QString("the plug-in folder does not exist") << false;
  QTest::newRow("file that is no library") << QStringList{"--plugins", data + "plugins"}
                                           << QString("plugins/not-a-library.so: ") << false;
}

void TestCommandLine::problemsAreReportedAndTheWindowIsSaved() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, reported);
  QFETCH(bool, fails);
  QTemporaryDir out;
  const QString picture = out.filePath("window.png");
  const Run run = runProgram(arguments << "--screenshot" << picture);
  const QString &errors = run.errors;
  QVERIFY2(run.ended, qPrintable(runLimitTripped(run)));
  // The exact 1 matters: a crash or a killed run gives -1 and must not pass for a reported
  // failure.
  QCOMPARE(run.exitCode, fails ? 1 : 0);
  // Only lines with the program's own prefix count, so other output on the error stream does not
  // fail the row.
  if (reported.isEmpty())
    QVERIFY2(!errors.contains("dovrel:"), qPrintable(errors));
  else
    QVERIFY2(errors.contains("dovrel: ") && errors.contains(reported), qPrintable(errors));
  // The picture is expected in the failing rows too: a bad file must not keep the window from
  // being drawn and saved.
  const QImage image(picture);
  QVERIFY(!image.isNull());
  QVERIFY(image.width() >= 800 && image.height() >= 500);
}

void TestCommandLine::plainViewOfTheExampleIsInThePicture() {
  QTemporaryDir out;
  const QString picture = out.filePath("view.png");
  const Run run =
      runProgram({airports, "--view", "Graph Drawing", "--screenshot", picture});
  QCOMPARE(run.exitCode, 0);
  QVERIFY2(!run.errors.contains("dovrel:"), qPrintable(run.errors));
  const QImage image = QImage(picture).convertToFormat(QImage::Format_RGB32);
  QVERIFY(!image.isNull());
  // The view's white background and its blue nodes are there: an OpenGL drawing missing from
  // the picture would leave the view black.
  int white = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      white += image.pixel(x, y) == qRgb(255, 255, 255);
  // A quarter of the window is enough, as panels and bars take up the rest: at 800 by 500 that is
  // more than 100000 white pixels.
  QVERIFY2(white > image.width() * image.height() / 4, qPrintable(QString::number(white)));
  const int blue = nodeBluePixels(image);
  QVERIFY2(blue > 2000, qPrintable(QString::number(blue)));
}

void TestCommandLine::sessionIsOpenedInEitherForm_data() {
  QTest::addColumn<bool>("joined");
  QTest::newRow("--session FILE") << false;
  QTest::newRow("--session=FILE") << true;
}

void TestCommandLine::sessionIsOpenedInEitherForm() {
  QFETCH(bool, joined);
  QTemporaryDir out;
  const QString session = out.filePath("airports.dovrel-session");
  writeText(session, sessionText(airports, "Graph Drawing", QString()));
  const QString picture = out.filePath("session.png");
  // No --view is given in either form, so the view in the picture can only come from the session.
  const QStringList named =
      joined ? QStringList{"--session=" + session} : QStringList{"--session", session};
  const Run run = runProgram(named + QStringList{"--screenshot", picture});
  QVERIFY2(run.ended, qPrintable(runLimitTripped(run)));
  QCOMPARE(run.exitCode, 0);
  QVERIFY2(!run.errors.contains("dovrel:"), qPrintable(run.errors));
  // The session's plain view of the airports is what the window shows.
  const int blue = nodeBluePixels(QImage(picture));
  QVERIFY2(blue > 2000, qPrintable(QString("%1 node pixels").arg(blue)));
}

void TestCommandLine::unreadablePolygonFileOfASessionIsReportedWithoutADialog() {
  QTemporaryDir out;
  const QString polygons = out.filePath("absent.poly");
  const QString session = out.filePath("polygons.dovrel-session");
  // The polygon file is never created, so restoring the view's state has to run into the missing
  // file.
  writeText(session,
            sessionText(airports, "Geo View (Zelvane Maps)",
                        QString(R"("configurationWidget": dataset { "polyFileType": int 2, )"
                                R"("polyFileName": string "%1" })")
                            .arg(polygons)));
  QElapsedTimer clock;
  clock.start();
  const Run run =
      runProgram({"--session", session, "--screenshot", out.filePath("polygons.png")});
  QVERIFY2(run.ended, qPrintable(runLimitTripped(run)));
  // The session itself opens, so a file missing inside it is reported without failing the run.
  QCOMPARE(run.exitCode, 0);
  // A box waiting for an answer keeps the window busy until the picture is taken regardless.
  QVERIFY2(!run.errors.contains("still busy"), qPrintable(run.errors));
  QVERIFY2(run.errors.contains("Can't read .poly file: We can't read .poly file : " + polygons),
           qPrintable(run.errors));
  // For information only; the time is not checked.
  qInfo("the run took %lld ms", clock.elapsed());
}

void TestCommandLine::unwritablePictureFails_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("diskFull");
  QTest::addColumn<QString>("cause");
  QTest::newRow("missing folder") << "absent/window.png" << false << "No such file or directory";
  // The program inherits the limit: its picture cannot grow beyond a few bytes.
  QTest::newRow("full disk keeps the old picture") << "window.png" << true << "File too large";
}

void TestCommandLine::unwritablePictureFails() {
  QFETCH(QString, name);
  QFETCH(bool, diskFull);
  QFETCH(QString, cause);
  QTemporaryDir out;
  const QString picture = out.filePath(name);
  const QByteArray oldPicture = "an earlier picture";
  if (diskFull) {
    QFile earlier(picture);
    // The old picture is written before the limit is set, so it is complete: 18 bytes.
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(oldPicture) == oldPicture.size());
  }
  Run run;
  {
    // Optional because only one row needs the limit. The block ends it as soon as the run is over,
    // before the checks and the reading of the old picture.
    std::optional<FullDisk> limit;
    if (diskFull)
      limit.emplace(64);
    run = runProgram({"--screenshot", picture});
  }
  QVERIFY2(run.ended, qPrintable(runLimitTripped(run)));
  // Neither success nor -1: the program has to notice the failed write and end by itself.
  QVERIFY(run.exitCode != 0 && run.exitCode != -1);
  QVERIFY2(run.errors.contains("cannot write the screenshot"), qPrintable(run.errors));
  QVERIFY2(run.errors.contains(cause), qPrintable(run.errors));
  if (diskFull) {
    QFile earlier(picture);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    // The failed write must leave the earlier file whole, neither cut short nor partly replaced.
    QCOMPARE(earlier.readAll(), oldPicture);
  }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
