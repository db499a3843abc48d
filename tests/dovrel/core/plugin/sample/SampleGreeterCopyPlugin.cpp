#include "SampleGreeter.h"

#include "dovrel/core/plugin/PluginLister.h"

namespace {

// Takes the name of the greeter of another library: its registration is refused.
class CopiedGreeter : public SampleGreeter {
public:
  explicit CopiedGreeter(dov::PluginContext *) {}
  DOV_PLUGIN_INFORMATION("Sample Greeter", "Someone else", "03/2027", "A copy", "9.9", "Greeters")
  std::string greet() const override { return "Hi"; }
};

class OtherGreeter : public SampleGreeter {
public:
  explicit OtherGreeter(dov::PluginContext *) {}
  DOV_PLUGIN_INFORMATION("Sample Other Greeter", "Someone else", "03/2027", "Says hi", "1.0",
                         "Greeters")
  std::string greet() const override { return "Hi"; }
};

DOV_PLUGIN(CopiedGreeter);
DOV_PLUGIN(OtherGreeter);

} // namespace
