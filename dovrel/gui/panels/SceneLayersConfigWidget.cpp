/*
 * Keeps a tree of layers and entities in step with the scene of one GL widget. A visibility change
 * in the model redraws the widget. A draw request from the widget refreshes the model, but only
 * while the panel is visible, and showing the panel catches up on whatever was skipped.
 */
#include "dovrel/gui/panels/SceneLayersConfigWidget.h"

#include "dovrel/gui/models/SceneLayersModel.h"
#include "dovrel/ogl/GlMainWidget.h"

#include <QTreeView>
#include <QVBoxLayout>

namespace dov {

SceneLayersConfigWidget::SceneLayersConfigWidget(QWidget *parent)
    : QWidget(parent), layers(new SceneLayersModel(this)), tree(new QTreeView(this)) {
  setWindowTitle(tr("Layers"));
  tree->setModel(layers);
  tree->setHeaderHidden(false);
  tree->setUniformRowHeights(true);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree);
  connect(layers, &SceneLayersModel::visibilityChanged, this, [this] {
    if (widget)
      widget->draw(false);
  });
  connect(layers, &QAbstractItemModel::modelReset, tree, [this] { tree->expandToDepth(0); });
}

GlMainWidget *SceneLayersConfigWidget::glMainWidget() const { return widget; }

void SceneLayersConfigWidget::setGlMainWidget(GlMainWidget *glMainWidget) {
  // Otherwise the previous widget would still refresh the model, and its deletion would take the
  // new scene away. On the first call there is nothing to disconnect.
  disconnect(drawConnection);
  disconnect(destroyedConnection);
  widget = glMainWidget;
  layers->setScene(widget ? widget->getScene() : nullptr);
  if (!widget)
    return;
  drawConnection = connect(widget, &GlMainWidget::drawRequested, this, [this] {
    if (isVisible())
      layers->refresh();
  });
  // The model must not keep the scene of a deleted widget.
  destroyedConnection =
      connect(widget, &QObject::destroyed, this, [this] { layers->setScene(nullptr); });
}

void SceneLayersConfigWidget::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  layers->refresh();
}

} // namespace dov
