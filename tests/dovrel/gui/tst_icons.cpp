#include "dovrel/gui/models/DovrelItemDelegate.h"

#include <QPixmap>
#include <QtTest>

// The tool icons are rendered from their drawings at build time and compiled into the GUI
// library, under the names interactors refer to.
class TestIcons : public QObject {
  Q_OBJECT
private slots:
  void iconsAreCompiledIn_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (const char *name : {"i_navigation", "i_select", "i_selection", "i_move", "i_addnode",
                             "i_addedge", "i_bends"})
      QTest::newRow(name) << QString(":/dovrel/gui/icons/%1.png").arg(name) << 24;
    QTest::newRow("plugin_interactor") << ":/dovrel/gui/icons/32/plugin_interactor.png" << 32;
  }
  void iconsAreCompiledIn() {
    QFETCH(QString, path);
    QFETCH(int, size);
    dov::DovrelItemDelegate usesTheLibrary; // so that the library, and its resources, are loaded
    const QPixmap icon(path);
    QVERIFY2(!icon.isNull(), qPrintable(path));
    QCOMPARE(icon.size(), QSize(size, size));
    // Drawn, not blank: the centre region holds some opaque pixels.
    const QImage image = icon.toImage();
    int opaque = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        opaque += qAlpha(image.pixel(x, y)) > 128;
    QVERIFY(opaque > size);
  }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
