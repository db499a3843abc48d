#ifndef DOVREL_CORE_PLUGIN_PLUGININFORMATION_H
#define DOVREL_CORE_PLUGIN_PLUGININFORMATION_H

#include <string>

namespace dov {

// What a registered plug-in told about itself, and where it came from.
struct PluginInformation {
  std::string name;
  std::string category;
  std::string author;
  std::string date;
  std::string info;
  std::string release;
  std::string dovrelRelease;
  std::string group;
  std::string icon;
  // The shared library that registered it; empty for one linked into the program.
  std::string library;
};

} // namespace dov

#endif
