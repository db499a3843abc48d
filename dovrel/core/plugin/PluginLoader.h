#ifndef DOVREL_CORE_PLUGIN_PLUGINLOADER_H
#define DOVREL_CORE_PLUGIN_PLUGINLOADER_H

#include "dovrel/core/plugin/PluginInformation.h"

#include <string>

namespace dov {

// Hears how the loading of plug-in libraries goes, to show progress or report failures. Every
// operation does nothing unless overridden.
class PluginLoader {
public:
  PluginLoader() = default;
  PluginLoader(const PluginLoader &) = delete;
  PluginLoader &operator=(const PluginLoader &) = delete;
  virtual ~PluginLoader();

  // A library is about to be loaded.
  virtual void loading(const std::string &file);
  // The library being loaded registered this plug-in.
  virtual void loaded(const PluginInformation &plugin);
  // The library could not be loaded or one of its registrations was refused.
  virtual void aborted(const std::string &file, const std::string &reason);
};

} // namespace dov

#endif
