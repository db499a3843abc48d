#ifndef TESTS_DOVREL_CORE_PLUGIN_SAMPLE_SAMPLEGREETER_H
#define TESTS_DOVREL_CORE_PLUGIN_SAMPLE_SAMPLEGREETER_H

#include "dovrel/core/plugin/Plugin.h"
#include "dovrel/core/plugin/PluginContext.h"

#include <string>

// A kind of plug-in known to both the test and the sample libraries, so that the test can ask the
// lister for plug-ins of this type across the library boundary.
class SampleGreeter : public dov::Plugin {
public:
  std::string category() const override { return "Sample"; }
  virtual std::string greet() const = 0;
};

// What a greeter is created with.
class SampleContext : public dov::PluginContext {
public:
  explicit SampleContext(const std::string &audience) : audience(audience) {}
  std::string audience;
};

#endif
