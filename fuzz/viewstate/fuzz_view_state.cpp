// Any record text, read as the view's state: the mode is always one of the six, and the options
// panel, given the record's panel settings, shows a polygon source it has and settles at once, so
// that saving its settings and restoring them changes nothing.

#include "dovrel/core/DataSet.h"
#include "fuzz/support/FuzzApplication.h"
#include "views/ZelvaneMapsView/panels/ZelvaneMapsViewConfigWidget.h"
#include "views/ZelvaneMapsView/scene/ViewStateRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// One panel for the whole run, brought back to its first settings before each input.
struct Panel {
  ZelvaneMapsViewConfigWidget widget;
  const dov::DataSet initial = widget.state();
};

Panel &panel() {
  FuzzApplication::ensureWidgets();
  static Panel *instance = new Panel;
  return *instance;
}

void checkMode(const dov::ViewStateRecord &record, const dov::DataSet &state) {
  if (!record.viewType)
    return;
  const int mode = *record.viewType;
  int stored = 0;
  if (mode < dov::ViewTypes::ZelvaneRoadMap || mode > dov::ViewTypes::Globe ||
      !state.get(dov::ViewStateRecord::viewTypeKey, stored) ||
      (stored >= 0 && stored <= dov::ViewTypes::Globe && stored != mode))
    std::abort();
}

void checkPanel(const dov::DataSet &configuration) {
  Panel &p = panel();
  p.widget.setState(p.initial);
  p.widget.setState(configuration);
  const dov::DataSet shown = p.widget.state();
  int source = -2;
  if (!shown.get("polyFileType", source) || source < ZelvaneMapsViewConfigWidget::Default ||
      source > ZelvaneMapsViewConfigWidget::PolyFile)
    std::abort();
  p.widget.setState(shown);
  if (p.widget.state() != shown)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  dov::DataSet state;
  if (!dov::DataSet::fromString(std::string(reinterpret_cast<const char *>(data), size), state))
    return 0;
  const dov::ViewStateRecord record = dov::ViewStateRecord::read(state);
  checkMode(record, state);
  if (record.configuration)
    checkPanel(*record.configuration);
  return 0;
}
