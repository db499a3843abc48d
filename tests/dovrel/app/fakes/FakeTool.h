#ifndef TESTS_DOVREL_APP_FAKES_FAKETOOL_H
#define TESTS_DOVREL_APP_FAKES_FAKETOOL_H

#include "dovrel/gui/InteractorComposite.h"

// A tool of the fake view with a given priority, which may take right-button presses for itself.
// The variants registered as plug-ins are, by priority: "FakeHigh" 9 (takes right presses),
// "FakeMid" 5, "FakeMidToo" 5, "FakeLow" 1, and "FakeElsewhere" 20 for another view only.
class FakeTool : public dov::InteractorComposite {
  Q_OBJECT
public:
  FakeTool(const char *name, unsigned priority, bool takesRightPresses, Qt::CursorShape cursor,
           const char *viewName);
  ~FakeTool() override;

  std::string name() const override { return toolName; }
  std::string author() const override { return "tests"; }
  std::string date() const override { return "2026"; }
  std::string info() const override { return "fake tool"; }
  std::string release() const override { return "1.0"; }
  std::string dovrelRelease() const override { return DOVREL_RELEASE; }
  std::string group() const override { return "Test"; }

  bool isCompatible(const std::string &viewName) const override { return viewName == forView; }
  unsigned int priority() const override { return toolPriority; }
  QCursor cursor() const override { return QCursor(cursorShape); }
  void construct() override;

private:
  std::string toolName;
  unsigned toolPriority;
  bool takesRightPresses;
  Qt::CursorShape cursorShape;
  std::string forView;
};

#endif
