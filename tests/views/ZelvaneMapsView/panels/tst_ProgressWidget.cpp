/*
 * Tests the progress form, alone and wrapped in the graphics proxy that passes on its comment,
 * progress and cancel request. The request behaves as a flag: it is set on a new form and by a
 * click on Cancel, and showing the form or its proxy clears it. Tests of the proxy reach the inner
 * form by casting proxy->widget(). Painting is judged by rendering the scene to an image and
 * sampling single pixels.
 */
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "views/ZelvaneMapsView/panels/ProgressWidget.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"

// The overlay as the geocoding run uses it: inside a scene shown by a view, the Cancel button
// clicked with the mouse through the view, the band painted by the scene.
class TestProgressWidget : public QObject {
  Q_OBJECT

private:
  static QImage renderScene(QGraphicsScene &scene, const QRectF &source) {
    QImage image(source.size().toSize(), QImage::Format_ARGB32);
    // The white base makes the blended colours predictable; without it the image would start with
    // undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target have the same size, so nothing is scaled and, with a source starting at
    // (0, 0), scene coordinates can be used as pixel coordinates.
    scene.render(&painter, QRectF(QPointF(0, 0), source.size()), source);
    return image;
  }

  // Compositing rounds differently between paint engines: a channel may be off by a few units.
  static bool near(const QColor &actual, const QColor &expected) {
    const int tolerance = 3;
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
  }

  // Takes the button's centre from form to scene to viewport coordinates, so that the click passes
  // through the view as a user's would. geometry() is relative to the button's parent, so this
  // relies on the button sitting directly in the form. The view must already be shown.
  static void clickCancel(QGraphicsView &view, ProgressWidgetGraphicsProxy *proxy) {
    auto *form = qobject_cast<ProgressWidget *>(proxy->widget());
    const QPointF inForm = QRectF(form->cancelButton->geometry()).center();
    const QPoint onViewport = view.mapFromScene(proxy->mapToScene(inForm));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, onViewport);
  }

private slots:
  void newFormRequestsCancelUntilShown() {
    ProgressWidget form;
    // A form that was never shown already reports a cancel, so a loop that polls the flag has to
    // show the form first.
    QVERIFY(form.cancelRequested());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.cancelRequested());
    QTest::mouseClick(form.cancelButton, Qt::LeftButton);
    QVERIFY(form.cancelRequested());
    // Showing a visible widget again does nothing, so it is hidden first to get a real show.
    form.hide();
    form.show();
    QVERIFY(!form.cancelRequested());
  }

  void cancelClickedInSceneIsSeenUntilOverlayIsShownAgain() {
    QGraphicsScene scene(0, 0, 600, 400);
    auto *proxy = new ProgressWidgetGraphicsProxy();
    scene.addItem(proxy);
    proxy->hide();
    proxy->setZValue(2);
    QGraphicsView view(&scene);
    view.resize(640, 440);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    proxy->setPos(100, 100);
    proxy->show();
    // Showing the proxy must reset the request just as showing the bare form does.
    QVERIFY(!proxy->cancelRequested());
    clickCancel(view, proxy);
    QVERIFY(proxy->cancelRequested());
    // The request is polled, not consumed: it stays until the overlay is shown again.
    QVERIFY(proxy->cancelRequested());
    proxy->hide();
    proxy->show();
    QVERIFY(!proxy->cancelRequested());
  }

  void progressSetsMaximumBeforeValue_data() {
    QTest::addColumn<int>("firstValue");
    QTest::addColumn<int>("firstMax");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("max");
    // QProgressBar ignores a value outside its range. After 0 of 5, setting 7 before the maximum
    // of 10 would be dropped and the bar would stay at 0.
    QTest::newRow("range grows past the old maximum") << 0 << 5 << 7 << 10;
    // Lowering the maximum to 4 resets the bar, since 9 no longer fits; the 3 set afterwards must
    // still arrive.
    QTest::newRow("range shrinks below the old value") << 9 << 10 << 3 << 4;
    QTest::newRow("value at the new maximum") << 1 << 2 << 12 << 12;
    QTest::newRow("run starts from zero") << 4 << 4 << 0 << 150;
  }

  void progressSetsMaximumBeforeValue() {
    QFETCH(int, firstValue);
    QFETCH(int, firstMax);
    QFETCH(int, value);
    QFETCH(int, max);
    // The proxy works without a scene here, and it owns the form, so the form pointer is valid
    // only as long as the proxy.
    ProgressWidgetGraphicsProxy proxy;
    auto *form = qobject_cast<ProgressWidget *>(proxy.widget());
    proxy.setProgress(firstValue, firstMax);
    proxy.setProgress(value, max);
    QCOMPARE(form->progressBar->minimum(), 0);
    QCOMPARE(form->progressBar->maximum(), max);
    QCOMPARE(form->progressBar->value(), value);
  }

  void commentReachesTheLabel() {
    ProgressWidgetGraphicsProxy proxy;
    auto *form = qobject_cast<ProgressWidget *>(proxy.widget());
    const QString comment =
        QStringLiteral("Retrieving latitude and longitude for address : \nBordeaux");
    proxy.setComment(comment);
    QCOMPARE(form->commentLabel->text(), comment);
  }

  // Points of the band (between the form and the rounded outline 10 units outside it) are filled
  // with the frame colour at the overlay's opacity; the rounded-off outer corners and the form's
  // own area are not.
  void bandIsPaintedInTheFrameColourAtTheNextRepaint() {
    QGraphicsScene scene(0, 0, 500, 300);
    auto *proxy = new ProgressWidgetGraphicsProxy();
    scene.addItem(proxy);
    proxy->setPos(50, 50);
    const QRectF form = proxy->sceneBoundingRect();
    // The sample points depend on this size. Placed at (50, 50), the form spans x from 50 to 353
    // and y from 50 to 156.
    QCOMPARE(form.size(), QSizeF(303, 106));

    const QRectF source(0, 0, 500, 300);
    // Five units outside an edge is the middle of the band: (45, 103) on the left and (201, 45) at
    // the top.
    const QPoint inBandLeft(int(form.left()) - 5, int(form.center().y()));
    const QPoint inBandTop(int(form.center().x()), int(form.top()) - 5);
    // (41, 41) lies within 10 units of both edges but beyond the rounding of the corner. The next
    // point, at x = 35, is past the outline altogether.
    const QPoint outsideCorner(int(form.left()) - 9, int(form.top()) - 9);
    const QPoint outsideBand(int(form.left()) - 15, int(form.center().y()));

    // Over white, a channel missing from the frame colour ends at 255 * 0.2 = 51, and a full one
    // stays at 255.
    QImage image = renderScene(scene, source);
    // Green at opacity 0.8 over white.
    QVERIFY2(near(image.pixelColor(inBandLeft), QColor(51, 255, 51)),
             qPrintable(image.pixelColor(inBandLeft).name()));
    QVERIFY2(near(image.pixelColor(inBandTop), QColor(51, 255, 51)),
             qPrintable(image.pixelColor(inBandTop).name()));
    QVERIFY2(near(image.pixelColor(outsideCorner), QColor(Qt::white)),
             qPrintable(image.pixelColor(outsideCorner).name()));
    QVERIFY2(near(image.pixelColor(outsideBand), QColor(Qt::white)),
             qPrintable(image.pixelColor(outsideBand).name()));
    // Moves 40 units down from the centre to y = 143, which is still inside the form as it ends at
    // 156.
    const QColor formColour = image.pixelColor(form.center().toPoint() + QPoint(0, 40));
    QVERIFY(!near(formColour, QColor(51, 255, 51)));

    // The new colour shows only once the scene is drawn again, hence the second render.
    proxy->setFrameColor(Qt::red);
    image = renderScene(scene, source);
    QVERIFY2(near(image.pixelColor(inBandLeft), QColor(255, 51, 51)),
             qPrintable(image.pixelColor(inBandLeft).name()));
  }
};

QTEST_MAIN(TestProgressWidget)
#include "tst_ProgressWidget.moc"
