#include "SampleGreeter.h"

#include "dovrel/core/plugin/PluginLister.h"

// Defined by no library: loading must fail before this plug-in is registered.
extern "C" const char *dovrelSampleMissingFunction();

namespace {

class UnresolvedGreeter : public SampleGreeter {
public:
  explicit UnresolvedGreeter(dov::PluginContext *) {}
  DOV_PLUGIN_INFORMATION("Sample Unresolved Greeter", "Dovrel tests", "01/2027", "Never loads",
                         "1.0", "Greeters")
  std::string greet() const override { return dovrelSampleMissingFunction(); }
};

DOV_PLUGIN(UnresolvedGreeter);

} // namespace
