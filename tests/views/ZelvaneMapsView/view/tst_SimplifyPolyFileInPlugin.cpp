#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "views/ZelvaneMapsView/scene/SimplifyPolyFile.h"

// The thinning utility as a user of the shipped library reaches it: this program links the
// plug-in module the host loads, and none of the archives the module is made of.
class TestSimplifyPolyFileInPlugin : public QObject {
  Q_OBJECT

private slots:
  void thinsAFileThroughThePlugin() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString input = folder.filePath("area.poly");
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("area\n1\n 0 0\n 0.2 0\n 1 0\n 1 1\nEND\nEND\n");
    file.close();

    QString errorText;
    QVERIFY2(dov::simplifyPolyFile(input, 0.5f, &errorText), qPrintable(errorText));
    QFile output(folder.filePath("area_0.5.poly"));
    QVERIFY(output.open(QIODevice::ReadOnly));
    QCOMPARE(output.readAll(), QByteArray("area\n1\n0 0\n1 0\n1 1\nEND\n"));
  }
};

QTEST_GUILESS_MAIN(TestSimplifyPolyFileInPlugin)
#include "tst_SimplifyPolyFileInPlugin.moc"
