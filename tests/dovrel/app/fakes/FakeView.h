#ifndef TESTS_DOVREL_APP_FAKES_FAKEVIEW_H
#define TESTS_DOVREL_APP_FAKES_FAKEVIEW_H

#include "dovrel/core/plugin/PluginContext.h"
#include "dovrel/gui/View.h"

#include <QPointer>

class QGraphicsView;

// A view that logs the host's calls. Like a view drawing through a scene item, it installs the
// interactors on a hidden inner widget and forwards the viewport's mouse presses to it.
class FakeView : public dov::View {
  Q_OBJECT
public:
  static const char *const viewName;

  explicit FakeView(dov::PluginContext *context);
  ~FakeView() override;

  DOV_PLUGIN_INFORMATION(viewName, "tests", "2026", "logs what the host does", "1.0", "View")

  QGraphicsView *graphicsView() const override;
  QList<QWidget *> configurationWidgets() const override;
  dov::DataSet state() const override { return current; }
  QPixmap snapshot(const QSize &) const override { return QPixmap(); }
  void setupUi() override;

  QWidget *innerWidget() const { return inner; }
  const dov::DataSet &restored() const { return received; }
  // Makes the state hold `bytes` bytes of payload.
  void setPayload(int bytes);
  QPointF lastMenuPosition;

  bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
  void draw(dov::PluginProgress *) override;
  void setState(const dov::DataSet &state) override;
  void applySettings() override;
  void currentInteractorChanged(dov::Interactor *interactor) override;
  void graphChanged(dov::Graph *graph) override;

protected slots:
  void fillContextMenu(QMenu *menu, const QPointF &position) override;

private:
  QPointer<QGraphicsView> widget;
  QWidget *inner = nullptr;
  QWidget *colours = nullptr;
  QWidget *layers = nullptr;
  dov::DataSet received;
  dov::DataSet current;
};

#endif
