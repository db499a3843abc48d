/*
 * Registers two plug-ins of different kinds from one library, a greeter that takes its audience
 * from the context it is created with and a tool that ignores its context.
 */
#include "SampleGreeter.h"

#include "dovrel/core/plugin/PluginLister.h"

namespace {

class HelloGreeter : public SampleGreeter {
public:
  explicit HelloGreeter(dov::PluginContext *context) {
    // The cast gives null for a null context or one of another type, and audience then stays
    // "nobody".
    if (auto *sample = dynamic_cast<SampleContext *>(context))
      audience = sample->audience;
  }
  DOV_PLUGIN_INFORMATION("Sample Greeter", "Dovrel tests", "01/2027", "Says hello", "1.2",
                         "Greeters")
  std::string greet() const override { return "Hello, " + audience; }

private:
  std::string audience = "nobody";
};

// A plug-in of another kind in the same library.
class SampleTool : public dov::Plugin {
public:
  explicit SampleTool(dov::PluginContext *) {}
  std::string category() const override { return "Tool"; }
  std::string icon() const override { return ":/sample/tool.png"; }
  DOV_PLUGIN_INFORMATION("Sample Tool", "Dovrel tests", "02/2027", "Does nothing", "0.1", "Tools")
};

DOV_PLUGIN(HelloGreeter);
DOV_PLUGIN(SampleTool);

} // namespace
