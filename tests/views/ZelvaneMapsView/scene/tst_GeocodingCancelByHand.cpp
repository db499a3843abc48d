#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "GeocodingViewHarness.h"
#include "support/HangGuard.h"
#include "support/XTestPointer.h"
#include "views/ZelvaneMapsView/panels/ProgressWidgetGraphicsProxy.h"

// The overlay's Cancel clicked by hand, through the X server, while the geocoding run waits for a
// service that does not answer: the click must be taken at once. A click made up inside Qt would
// reach the button past any exclusion of user input; this one comes as the user's does.
class TestGeocodingCancelByHand : public QObject {
  Q_OBJECT

private slots:
  void cancelIsSeenWhileTheServiceIsSilent() {
    XTestPointer pointer;
    QVERIFY2(pointer.isAvailable(), "needs an X display with the XTest extension");
    dov::Graph graph;
    const std::vector<dov::node> nodes = graph.addNodes(2);
    auto *address = graph.getProperty<dov::StringProperty>("address");
    address->setNodeValue(nodes[0], "Silent");
    address->setNodeValue(nodes[1], "Lyon");
    GeocodingViewHarness open(&graph);
    dov::ZelvaneMapsGraphicsView *graphicsView = open.graphicsView;
    QVERIFY(QTest::qWaitForWindowExposed(graphicsView));
    graphicsView->raise();
    graphicsView->activateWindow();

    ProgressWidgetGraphicsProxy *overlay = graphicsView->getProgressWidget();
    auto *cancel = overlay->widget()->findChild<QPushButton *>(QStringLiteral("cancelButton"));
    QVERIFY(cancel);
    QElapsedTimer sinceClick;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
      if (open.asked(QStringLiteral("Silent")) == 0) {
        return;
      }
      user.stop();
      const QPointF inScene = overlay->mapToScene(overlay->subWidgetRect(cancel).center());
      QWidget *viewport = graphicsView->viewport();
      pointer.moveTo(viewport->mapToGlobal(graphicsView->mapFromScene(inScene)));
      pointer.clickLeft();
      sinceClick.start();
    });
    user.start(50);
    qint64 tookAfterClick = -1;
    {
      const HangGuard guard("a geocoding run waiting for a silent service",
                            std::chrono::seconds(40));
      open.panel->genLayoutButton->click();
      tookAfterClick = sinceClick.isValid() ? sinceClick.elapsed() : -1;
    }
    QVERIFY2(tookAfterClick >= 0, "the run ended before the click");
    QVERIFY2(tookAfterClick < 500, qPrintable(QString::number(tookAfterClick)));
    // Cancel ended the first phase before Lyon.
    QCOMPARE(open.asked(QStringLiteral("Lyon")), 0);
    QVERIFY(graphicsView->getNodeLatLng().empty());
  }
};

QTEST_MAIN(TestGeocodingCancelByHand)
#include "tst_GeocodingCancelByHand.moc"
