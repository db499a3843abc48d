/*
 * Supplies the tools the main window tests choose from, registered as plug-ins that differ in
 * priority, cursor, view and in whether they take right presses. Each gets one component from
 * construct(), which filters the events of the widget it is installed on. Removal and deletion go
 * to the shared log, so a test can check their order.
 */
#include "FakeTool.h"

#include "FakeLog.h"
#include "FakeView.h"

#include "dovrel/core/plugin/PluginLister.h"
#include "dovrel/gui/InteractorComponent.h"

#include <QMouseEvent>

namespace {

class PressTaker : public dov::InteractorComponent {
public:
  PressTaker(QString tool, bool takesRightPresses)
      : tool(std::move(tool)), takesRightPresses(takesRightPresses) {}
  bool eventFilter(QObject *, QEvent *event) override {
    // Returning true ends the event's delivery, so filters asked later and the widget itself never
    // see the press.
    return takesRightPresses && event->type() == QEvent::MouseButtonPress &&
           static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
  }
  void clear() override { fakeLog() << tool + " uninstalled"; }

private:
  QString tool;
  bool takesRightPresses;
};

// The class name doubles as the tool's name, so it is also what the log and the tests show.
#define FAKE_TOOL(CLASS, PRIORITY, TAKES, CURSOR, VIEW)                                            \
  class CLASS : public FakeTool {                                                                  \
  public:                                                                                          \
    explicit CLASS(dov::PluginContext *) : FakeTool(#CLASS, PRIORITY, TAKES, CURSOR, VIEW) {}      \
  };                                                                                               \
  DOV_PLUGIN(CLASS)

// Registered out of priority order on purpose.
FAKE_TOOL(FakeLow, 1, false, Qt::ArrowCursor, FakeView::viewName);
FAKE_TOOL(FakeMid, 5, false, Qt::CrossCursor, FakeView::viewName);
// Has the highest priority of all, so it would come first if the host skipped isCompatible().
FAKE_TOOL(FakeElsewhere, 20, false, Qt::ArrowCursor, "Another View");
FAKE_TOOL(FakeHigh, 9, true, Qt::PointingHandCursor, FakeView::viewName);
// Ties with FakeMid, which makes the order among equals visible.
FAKE_TOOL(FakeMidToo, 5, false, Qt::ArrowCursor, FakeView::viewName);

} // namespace

FakeTool::FakeTool(const char *name, unsigned priority, bool takesRightPresses,
                   Qt::CursorShape cursor, const char *viewName)
    : InteractorComposite(QIcon(), name), toolName(name), toolPriority(priority),
      takesRightPresses(takesRightPresses), cursorShape(cursor), forView(viewName) {}

FakeTool::~FakeTool() {
  // Plug-in samples go at exit; only the host's tools were constructed.
  if (!components().isEmpty())
    fakeLog() << QString::fromStdString(toolName) + " deleted";
}

void FakeTool::construct() {
  // This component is also what the destructor looks for to tell a tool in use from a sample.
  push_back(new PressTaker(QString::fromStdString(toolName), takesRightPresses));
}
