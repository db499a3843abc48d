/*
 * Ties a form to the rendering settings of a GL widget's scene, in both directions. `resetChanges`
 * copies the scene's values into the controls, and a change in a control runs `applyBackground` or
 * `applyGraphSettings`, which write to the scene and redraw. Filling a control emits the same
 * signals as a user's edit, so `reading` holds the apply methods back during a load.
 */
#include "dovrel/gui/panels/SceneConfigWidget.h"

#include "ui_SceneConfigWidget.h"

#include "dovrel/gui/QtColors.h"
#include "dovrel/ogl/GlMainWidget.h"
#include "dovrel/ogl/graph/GlGraphComposite.h"

namespace dov {

SceneConfigWidget::SceneConfigWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui_SceneConfigWidgetData>()) {
  // Must come first, as it creates the controls connected below.
  ui->setupUi(this);
  connect(ui->backgroundColorButton, &ColorButton::colorChanged, this,
          &SceneConfigWidget::applyBackground);
  for (QCheckBox *check : {ui->displayNodesCheck, ui->displayEdgesCheck, ui->interpolateCheck})
    connect(check, &QCheckBox::toggled, this, &SceneConfigWidget::applyGraphSettings);
  for (QDoubleSpinBox *spin : {ui->edgeWidthSpin, ui->selectedEdgeWidthSpin})
    connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &SceneConfigWidget::applyGraphSettings);
  connect(ui->selectionColorButton, &ColorButton::colorChanged, this,
          &SceneConfigWidget::applyGraphSettings);
  resetChanges();
}

// Defined where the form's header is included, because destroying the `unique_ptr` needs the
// complete type.
SceneConfigWidget::~SceneConfigWidget() = default;

GlMainWidget *SceneConfigWidget::glMainWidget() const { return widget; }

void SceneConfigWidget::setGlMainWidget(GlMainWidget *glMainWidget) {
  widget = glMainWidget;
  resetChanges();
}

void SceneConfigWidget::resetChanges() {
  // Without this flag, the first box to change would write all the controls to the scene,
  // including those not yet loaded: a stored edge width of 5 would be replaced by the 1 still
  // standing in the spin box.
  reading = true;
  GlScene *scene = widget ? widget->getScene() : nullptr;
  ui->sceneGroup->setEnabled(scene);
  if (scene)
    ui->backgroundColorButton->setColor(toQColor(scene->getBackgroundColor()));
  GlGraphComposite *composite = scene ? scene->getGlGraphComposite() : nullptr;
  // Without a graph composite the group is disabled, and its controls keep their last values.
  ui->graphGroup->setEnabled(composite);
  if (composite) {
    const GlGraphRenderingParameters &parameters = composite->getRenderingParameters();
    ui->displayNodesCheck->setChecked(parameters.isDisplayNodes());
    ui->displayEdgesCheck->setChecked(parameters.isDisplayEdges());
    ui->interpolateCheck->setChecked(parameters.isEdgeColorInterpolate());
    ui->edgeWidthSpin->setValue(parameters.getEdgeWidth());
    ui->selectedEdgeWidthSpin->setValue(parameters.getSelectedEdgeWidth());
    ui->selectionColorButton->setColor(toQColor(parameters.getSelectionColor()));
  }
  reading = false;
}

void SceneConfigWidget::applyBackground() {
  if (reading || !widget)
    return;
  widget->getScene()->setBackgroundColor(toColor(ui->backgroundColorButton->color()));
  widget->draw(false);
}

void SceneConfigWidget::applyGraphSettings() {
  GlGraphComposite *composite = widget ? widget->getScene()->getGlGraphComposite() : nullptr;
  if (reading || !composite)
    return;
  // A copy is changed and handed back whole, so parameters that have no control here keep their
  // values.
  GlGraphRenderingParameters parameters = composite->getRenderingParameters();
  parameters.setDisplayNodes(ui->displayNodesCheck->isChecked());
  parameters.setDisplayEdges(ui->displayEdgesCheck->isChecked());
  parameters.setEdgeColorInterpolate(ui->interpolateCheck->isChecked());
  parameters.setEdgeWidth(static_cast<float>(ui->edgeWidthSpin->value()));
  parameters.setSelectedEdgeWidth(static_cast<float>(ui->selectedEdgeWidthSpin->value()));
  parameters.setSelectionColor(toColor(ui->selectionColorButton->color()));
  // The edits above touch the copy alone; this call passes them to the composite, and must come
  // before the redraw.
  composite->setRenderingParameters(parameters);
  widget->draw(false);
}

} // namespace dov
