#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"

// Renders the overlay and the dialog as they appear in the view's scene, over a patterned
// background so that the overlay's translucency shows, into tests/output/panels/ for a look.
class TestPanelsLook : public QObject {
  Q_OBJECT

private:
  QString outputDir;

  static void paintBackground(QPainter &painter, const QRectF &rect) {
    painter.fillRect(rect, QColor(170, 211, 223));
    painter.setPen(QPen(QColor(120, 120, 120), 2));
    for (int x = 0; x < rect.width(); x += 40) {
      painter.drawLine(x, 0, x, int(rect.height()));
    }
  }

  QImage renderScene(QGraphicsScene &scene) {
    QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    paintBackground(painter, scene.sceneRect());
    scene.render(&painter);
    return image;
  }

private slots:
  void initTestCase() {
    outputDir = QStringLiteral(DOV_BINARY_DIR "/tests/output/panels");
    QVERIFY(QDir().mkpath(outputDir));
  }

  void progressOverlay_data() {
    QTest::addColumn<QColor>("frameColor");
    QTest::addColumn<QString>("file");
    QTest::newRow("working") << QColor(Qt::green) << QStringLiteral("progress-overlay.png");
    QTest::newRow("waiting") << QColor(Qt::red) << QStringLiteral("progress-overlay-waiting.png");
  }

  void progressOverlay() {
    QFETCH(QColor, frameColor);
    QFETCH(QString, file);
    QGraphicsScene scene(0, 0, 400, 180);
    auto *proxy = new ProgressWidgetGraphicsProxy();
    scene.addItem(proxy);
    proxy->setFrameColor(frameColor);
    proxy->setComment(QStringLiteral("Retrieving latitude and longitude for address : \n"
                                     "12 Rue Sainte-Catherine, Bordeaux"));
    proxy->setProgress(37, 120);
    // Layout requests are posted: let the form adapt to its comment as it does in a run.
    QCoreApplication::processEvents();
    const QRectF r = proxy->sceneBoundingRect();
    proxy->setPos(200 - int(r.width() * 0.5), 90 - int(r.height() * 0.5));
    QVERIFY(renderScene(scene).save(outputDir + QLatin1Char('/') + file));
  }

  void addressSelectionDialog() {
    QGraphicsScene scene(0, 0, 460, 470);
    auto *dialog = new AddressSelectionDialog();
    QGraphicsProxyWidget *proxy = scene.addWidget(dialog, Qt::Dialog);
    dialog->clearList();
    dialog->setBaseAddress(QStringLiteral("Springfield"));
    for (const char *result : {"Springfield, IL, USA", "Springfield, MA, USA",
                               "Springfield, MO, USA", "Springfield, OR, USA"}) {
      dialog->addResultToList(QString::fromUtf8(result));
    }
    dialog->resultsList->setCurrentRow(1);
    proxy->setPos(30, 40);
    QVERIFY(renderScene(scene).save(outputDir + QStringLiteral("/address-selection-dialog.png")));
  }
};

QTEST_MAIN(TestPanelsLook)
#include "tst_PanelsLook.moc"
