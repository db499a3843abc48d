/*
 * Stands in for a real view and logs the calls the host makes, so tests can compare whole
 * sequences. setupUi() has to run first, since it makes the widgets the other methods hand out or
 * install tools on. Presses on the viewport are passed on to the inner widget, where the current
 * tool's filter sits.
 */
#include "FakeView.h"

#include "FakeLog.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/Interactor.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QMouseEvent>

const char *const FakeView::viewName = "Fake View";

DOV_PLUGIN(FakeView);

FakeView::FakeView(dov::PluginContext *) {}

// The graphics view is not deleted here; its QPointer turns null when someone else deletes it.
FakeView::~FakeView() {
  fakeLog() << "view deleted";
  delete colours;
  delete layers;
  delete inner;
}

QGraphicsView *FakeView::graphicsView() const { return widget; }

QList<QWidget *> FakeView::configurationWidgets() const { return {colours, layers}; }

void FakeView::setupUi() {
  fakeLog() << "setupUi";
  // The scene belongs to this object, not to the widget, so it outlives a graphics view deleted
  // earlier.
  widget = new QGraphicsView(new QGraphicsScene(this));
  connect(widget, &QObject::destroyed, [] { fakeLog() << "graphics view deleted"; });
  widget->viewport()->installEventFilter(this);
  inner = new QWidget;
  inner->resize(400, 300);
  colours = new QWidget;
  colours->setWindowTitle("Colours");
  layers = new QWidget;
  layers->setObjectName("layers");
}

bool FakeView::eventFilter(QObject *watched, QEvent *event) {
  if (widget && watched == widget->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto *press = static_cast<QMouseEvent *>(event);
    QMouseEvent forwarded(QEvent::MouseButtonPress, press->localPos(), press->button(),
                          press->buttons(), press->modifiers());
    // sendEvent() returns after the filters on the inner widget have run, so the tool has had its
    // say before the viewport handles its own press.
    QCoreApplication::sendEvent(inner, &forwarded);
  }
  return false;
}

void FakeView::setPayload(int bytes) { current.set("payload", std::string(std::size_t(bytes), 'x')); }

void FakeView::draw(dov::PluginProgress *) { fakeLog() << "draw"; }

void FakeView::setState(const dov::DataSet &state) {
  fakeLog() << (state.empty() ? "setState empty" : "setState");
  // Kept apart from the current state, so setPayload() leaves what restored() returns unchanged.
  received = state;
  current = state;
}

void FakeView::applySettings() { fakeLog() << "applySettings"; }

void FakeView::currentInteractorChanged(dov::Interactor *interactor) {
  fakeLog() << "current " + (interactor ? QString::fromStdString(interactor->name()) : "none");
  if (interactor)
    interactor->install(inner);
}

void FakeView::graphChanged(dov::Graph *graph) { fakeLog() << (graph ? "graph" : "no graph"); }

void FakeView::fillContextMenu(QMenu *menu, const QPointF &position) {
  lastMenuPosition = position;
  menu->addAction("Fake action");
}
