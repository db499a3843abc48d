#ifndef DOVREL_CORE_PLUGIN_PLUGINERROR_H
#define DOVREL_CORE_PLUGIN_PLUGINERROR_H

#include <string>

namespace dov {

// A plug-in library that could not be loaded, or a registration that was refused.
struct PluginError {
  // The library file; empty for a plug-in linked into the program.
  std::string file;
  std::string reason;
};

} // namespace dov

#endif
