// The scene settings panel: it shows the scene's settings and applies each change at once.

#include "dovrel/core/Graph.h"
#include "dovrel/gui/models/ColorButton.h"
#include "dovrel/gui/panels/SceneConfigWidget.h"
#include "dovrel/ogl/GlLayer.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QtTest>

class TestSceneConfigWidget : public QObject {
  Q_OBJECT
private slots:
  void showsAndAppliesTheSceneSettings();
  void withoutGraphOnlyTheSceneSettingsAreOffered();
};

void TestSceneConfigWidget::showsAndAppliesTheSceneSettings() {
  dov::Graph graph;
  dov::GlMainWidget widget;
  dov::GlScene *scene = widget.getScene();
  scene->setBackgroundColor(dov::Color(10, 20, 30));
  auto *composite = new dov::GlGraphComposite(&graph);
  dov::GlGraphRenderingParameters parameters;
  // Edges are switched off and nodes left as they are, so the two check boxes must show different
  // states.
  parameters.setDisplayEdges(false);
  parameters.setEdgeWidth(2.5f);
  composite->setRenderingParameters(parameters);
  scene->createLayer("Main")->addGlEntity(composite, "Graph");

  dov::SceneConfigWidget panel;
  panel.setGlMainWidget(&widget);
  // The controls are found by object name, so those names are part of what the panel promises; a
  // renamed one comes back null and stops the test at the check below.
  auto *background = panel.findChild<dov::ColorButton *>("backgroundColorButton");
  auto *edges = panel.findChild<QCheckBox *>("displayEdgesCheck");
  auto *nodes = panel.findChild<QCheckBox *>("displayNodesCheck");
  auto *edgeWidth = panel.findChild<QDoubleSpinBox *>("edgeWidthSpin");
  auto *selection = panel.findChild<dov::ColorButton *>("selectionColorButton");
  QVERIFY(background && edges && nodes && edgeWidth && selection);
  QCOMPARE(background->color(), QColor(10, 20, 30));
  QVERIFY(!edges->isChecked());
  QVERIFY(nodes->isChecked());
  QCOMPARE(edgeWidth->value(), 2.5);
  // Reading the settings changed nothing.
  QCOMPARE(composite->getRenderingParameters(), parameters);

  // The spy starts after the panel has read the scene, so it counts the edits alone: edges, edge
  // width, selection colour and background make the 4 requests expected below.
  QSignalSpy redrawn(&widget, &dov::GlMainWidget::drawRequested);
  edges->setChecked(true);
  QVERIFY(composite->getRenderingParameters().isDisplayEdges());
  edgeWidth->setValue(4);
  QCOMPARE(composite->getRenderingParameters().getEdgeWidth(), 4.f);
  selection->setColor(QColor(0, 255, 0));
  QCOMPARE(composite->getRenderingParameters().getSelectionColor(), dov::Color(0, 255, 0));
  // Alpha 0 has to reach the scene unchanged; an edit that kept just the RGB part would fail.
  background->setColor(QColor(255, 255, 255, 0));
  QCOMPARE(scene->getBackgroundColor(), dov::Color(255, 255, 255, 0));
  QCOMPARE(redrawn.count(), 4);

  // Given the widget again, the panel reads what changed meanwhile.
  parameters = composite->getRenderingParameters();
  parameters.setDisplayNodes(false);
  // Set on the composite without telling the panel. The next call passes the same widget pointer,
  // so setGlMainWidget() must not return early when the widget is unchanged.
  composite->setRenderingParameters(parameters);
  panel.setGlMainWidget(&widget);
  QVERIFY(!nodes->isChecked());
}

void TestSceneConfigWidget::withoutGraphOnlyTheSceneSettingsAreOffered() {
  dov::SceneConfigWidget panel;
  auto *graphGroup = panel.findChild<QGroupBox *>("graphGroup");
  auto *sceneGroup = panel.findChild<QGroupBox *>("sceneGroup");
  QVERIFY(!graphGroup->isEnabled() && !sceneGroup->isEnabled());
  {
    // The block destroys the widget while the panel lives on, the reverse of the first test, where
    // the panel goes first.
    dov::GlMainWidget widget;
    panel.setGlMainWidget(&widget);
    QVERIFY(sceneGroup->isEnabled());
    // A new widget's scene holds no graph composite, so there are no rendering parameters for this
    // group to edit.
    QVERIFY(!graphGroup->isEnabled());
  }
  // The widget is gone: the panel neither crashes nor applies.
  panel.findChild<dov::ColorButton *>("backgroundColorButton")->setColor(Qt::red);
  // After the widget's destruction the panel must report null instead of a dangling pointer.
  QCOMPARE(panel.glMainWidget(), static_cast<dov::GlMainWidget *>(nullptr));
}

QTEST_MAIN(TestSceneConfigWidget)
#include "tst_sceneconfigwidget.moc"
