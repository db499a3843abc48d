/*
 * Saves pictures of the map view's panels as PNG files in the build tree. The checks cover only
 * that the folder can be made, that panel windows appear and that images are written; how they
 * look is left to the eye. initTestCase sets outputDir, which every later test reads. The overlay
 * and the dialog are placed in a graphics scene and drawn by renderScene, while the two
 * configuration panels are real windows captured by savePanel.
 */
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "dovrel/core/Graph.h"
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"
#include "views/ZelvaneMapsView/panels/GeolocalisationConfigWidget.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"
#include "views/ZelvaneMapsView/panels/ZelvaneMapsViewConfigWidget.h"

// Renders the overlay and the dialog as they appear in the view's scene, over a patterned
// background so that the overlay's translucency shows, and the two configuration panels as the
// framework shows them, into tests/output/panels/ for a look.
class TestPanelsLook : public QObject {
  Q_OBJECT

private:
  QString outputDir;

  static void paintBackground(QPainter &painter, const QRectF &rect) {
    painter.fillRect(rect, QColor(170, 211, 223));
    painter.setPen(QPen(QColor(120, 120, 120), 2));
    // Draws a vertical line every 40 units from x = 0, so a scene 400 wide gets ten, the last at
    // 360. The coordinates ignore the rectangle's own origin, which fits the scenes here because
    // they start at (0, 0).
    for (int x = 0; x < rect.width(); x += 40) {
      painter.drawLine(x, 0, x, int(rect.height()));
    }
  }

  // Shown at its form's size, as in the framework's panel area.
  void savePanel(QWidget &panel, const QString &file) {
    panel.show();
    // Waits until the window is really on screen before it is grabbed. QVERIFY leaves the function
    // with a plain return, which is why this helper returns void.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.grab().save(outputDir + QLatin1Char('/') + file));
  }

  QImage renderScene(QGraphicsScene &scene) {
    // One pixel per scene unit. A new QImage has undefined content, so the opaque background has
    // to cover all of it before the scene is drawn on top.
    QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    paintBackground(painter, scene.sceneRect());
    scene.render(&painter);
    return image;
  }

private slots:
  void initTestCase() {
    outputDir = QStringLiteral(DOV_BINARY_DIR "/tests/output/panels");
    // mkpath also creates missing parent folders and succeeds if the folder exists. A failure here
    // stops QtTest from running the other tests.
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
    // The scene takes ownership of the proxy and deletes it at the end of the test.
    scene.addItem(proxy);
    proxy->setFrameColor(frameColor);
    proxy->setComment(QStringLiteral("Retrieving latitude and longitude for address : \n"
                                     "12 Rue Sainte-Catherine, Bordeaux"));
    proxy->setProgress(37, 120);
    // Layout requests are posted: let the form adapt to its comment as it does in a run.
    QCoreApplication::processEvents();
    // Read only after the events are processed, because the comment may have changed the form's
    // size.
    const QRectF r = proxy->sceneBoundingRect();
    // Centres the form on (200, 90), the middle of the 400 by 180 scene. The casts keep it on
    // whole pixels: a form 303 wide would start at 200 - 151 = 49.
    proxy->setPos(200 - int(r.width() * 0.5), 90 - int(r.height() * 0.5));
    QVERIFY(renderScene(scene).save(outputDir + QLatin1Char('/') + file));
  }

  void addressSelectionDialog() {
    QGraphicsScene scene(0, 0, 460, 470);
    auto *dialog = new AddressSelectionDialog();
    // Qt::Dialog makes the proxy draw a window frame around the dialog. The proxy owns the dialog
    // and the scene owns the proxy, so neither is deleted here.
    QGraphicsProxyWidget *proxy = scene.addWidget(dialog, Qt::Dialog);
    dialog->clearList();
    dialog->setBaseAddress(QStringLiteral("Springfield"));
    for (const char *result : {"Springfield, IL, USA", "Springfield, MA, USA",
                               "Springfield, MO, USA", "Springfield, OR, USA"}) {
      dialog->addResultToList(QString::fromUtf8(result));
    }
    // Rows count from 0, so this highlights the second entry of the list.
    dialog->resultsList->setCurrentRow(1);
    proxy->setPos(30, 40);
    QVERIFY(renderScene(scene).save(outputDir + QStringLiteral("/address-selection-dialog.png")));
  }

  void optionsPanel_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("file");
    // The source travels as an int, which spares the enum a meta-type declaration.
    QTest::newRow("fresh") << int(ZelvaneMapsViewConfigWidget::Default)
                           << QStringLiteral("options-panel.png");
    QTest::newRow("poly source") << int(ZelvaneMapsViewConfigWidget::PolyFile)
                                 << QStringLiteral("options-panel-poly.png");
  }

  void optionsPanel() {
    QFETCH(int, source);
    QFETCH(QString, file);
    ZelvaneMapsViewConfigWidget panel;
    // The "fresh" row skips this block and shows the panel as constructed.
    if (source == ZelvaneMapsViewConfigWidget::PolyFile) {
      panel.setPolyFileType(ZelvaneMapsViewConfigWidget::PolyFile);
      panel.polyFile->setText(QStringLiteral("regions/europe/france.poly"));
      panel.csvFile->setText(QStringLiteral("maps/world.csv"));
      panel.sizeCheckBox->setChecked(false);
    }
    savePanel(panel, file);
  }

  void geolocationPanel() {
    // Declared before the panel so that it outlives it.
    dov::Graph graph;
    graph.addNodes(2);
    // viewLabel here and viewMetric below are rendering properties, so the picture should not
    // offer them in the boxes.
    for (const char *name : {"address", "city", "viewLabel"})
      graph.addPropertyOfType("string", name);
    for (const char *name : {"latitude", "longitude", "passengers", "viewMetric"})
      graph.addPropertyOfType("double", name);
    GeolocalisationConfigWidget panel;
    panel.setGraph(&graph);
    // Switches to the coordinate method and selects "latitude" and "longitude", which must already
    // be listed by setGraph.
    panel.setLatLngGeoLocMethod();
    savePanel(panel, QStringLiteral("geolocation-panel.png"));
  }
};

QTEST_MAIN(TestPanelsLook)
#include "tst_PanelsLook.moc"
