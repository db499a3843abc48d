#ifndef ZELVANEMAPSVIEW_ZELVANEMAPSSHOWELEMENTINFO_H
#define ZELVANEMAPSVIEW_ZELVANEMAPSSHOWELEMENTINFO_H

#include "dovrel/gui/InteractorComponent.h"

#include <QPointer>
#include <memory>

class ElementInformationsWidget;
class QAbstractItemModel;
class QGraphicsProxyWidget;
class QTableView;

namespace dov {

class DovrelItemDelegate;
class SelectedEntity;
class ZelvaneMapsView;

// Shows the properties of the element under a left click in a panel placed in the view's scene
// next to the pointer: the property values of a node or an edge (the click is then taken, so no
// other tool of the view sees it), or the name and colours of a polygon of the polygon map (the
// click still goes on, so the navigation drags as usual). The pointer turns into a question mark
// over anything that can be shown. The panel closes on the next left press, on a wheel turn and
// when the view is given another graph.
class ZelvaneMapsShowElementInfo : public InteractorComponent {
  Q_OBJECT
public:
  ZelvaneMapsShowElementInfo();
  ~ZelvaneMapsShowElementInfo() override;

  // `widget` is the view's OpenGL widget or the panel itself.
  bool eventFilter(QObject *widget, QEvent *e) override;
  void clear() override;
  // The node or edge under (x, y), in the OpenGL widget's pixels, or else the first scene entity
  // there; false when there is nothing.
  virtual bool pick(int x, int y, SelectedEntity &selectedEntity);

  QTableView *tableView() const;
  // The scene item showing the panel; it belongs to the view's scene once a view is set.
  QGraphicsProxyWidget *panelItem() const;

public slots:
  void viewChanged(dov::View *view) override;

private:
  // Shows the panel with `title` and `model` (which replaces, and releases, the one shown before).
  void showPanel(const QString &title, QAbstractItemModel *model);
  // Moves the panel next to the pointer at (x, y), to its left or above it where it would leave
  // the scene, and fades it in.
  void placeAndFadeIn(int x, int y);
  void redrawView();

  QPointer<ZelvaneMapsView> _view;
  // Guarded: once in the view's scene, the scene deletes the item, and the panel with it, when it
  // goes first.
  QPointer<ElementInformationsWidget> _informationsWidget;
  QPointer<QGraphicsProxyWidget> _informationsWidgetItem;
  std::unique_ptr<DovrelItemDelegate> itemDelegate;
};

} // namespace dov

#endif
