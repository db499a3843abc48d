#ifndef DOVREL_CORE_PLUGIN_PLUGINLIBRARYLOADER_H
#define DOVREL_CORE_PLUGIN_PLUGINLIBRARYLOADER_H

#include "dovrel/core/plugin/PluginError.h"
#include "dovrel/core/plugin/PluginInformation.h"

#include <string>
#include <vector>

namespace dov {

class PluginLoader;

// Loads plug-in shared libraries, whose static factories register their plug-ins with the
// PluginLister. Every symbol is resolved at load, so a library built against something missing
// fails here, with a reason, instead of when one of its functions is first called. Libraries stay
// loaded for the life of the process; loading one a second time does nothing.
class PluginLibraryLoader {
public:
  // `listener` may be null; it must outlive the loader.
  explicit PluginLibraryLoader(PluginLoader *listener = nullptr);

  // Loads every "*.so" file of the folder (not its subfolders) in byte order of their names.
  // False when the folder cannot be read or a library failed.
  bool loadFolder(const std::string &folder);
  // False when the library cannot be loaded, registers no plug-in or had a registration refused.
  bool loadLibrary(const std::string &file);

  // Every failure so far, in order.
  const std::vector<PluginError> &errors() const { return failures; }
  // Every plug-in registered by the libraries this loader loaded, in order.
  const std::vector<PluginInformation> &plugins() const { return registered; }

private:
  void fail(const std::string &file, const std::string &reason);

  PluginLoader *listener;
  std::vector<PluginError> failures;
  std::vector<PluginInformation> registered;
};

} // namespace dov

#endif
