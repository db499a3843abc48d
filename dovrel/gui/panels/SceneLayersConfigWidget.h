#ifndef DOVREL_GUI_PANELS_SCENELAYERSCONFIGWIDGET_H
#define DOVREL_GUI_PANELS_SCENELAYERSCONFIGWIDGET_H

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QTreeView;

namespace dov {

class GlMainWidget;
class SceneLayersModel;

// The layers of a GlMainWidget's scene and their entities as a tree, with a visibility check box
// on each; unchecking one hides it at once. The tree follows the scene: it is rebuilt when the
// layers or entities have changed, checked whenever the widget is asked to redraw while the panel
// is shown, and when the panel is shown.
class SceneLayersConfigWidget : public QWidget {
  Q_OBJECT
public:
  explicit SceneLayersConfigWidget(QWidget *parent = nullptr);

  void setGlMainWidget(GlMainWidget *widget);
  GlMainWidget *glMainWidget() const;
  SceneLayersModel *model() const { return layers; }
  QTreeView *treeView() const { return tree; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  QPointer<GlMainWidget> widget;
  QMetaObject::Connection drawConnection;
  QMetaObject::Connection destroyedConnection;
  SceneLayersModel *layers;
  QTreeView *tree;
};

} // namespace dov

#endif
