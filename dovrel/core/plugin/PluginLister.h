#ifndef DOVREL_CORE_PLUGIN_PLUGINLISTER_H
#define DOVREL_CORE_PLUGIN_PLUGINLISTER_H

#include "dovrel/core/plugin/FactoryInterface.h"
#include "dovrel/core/plugin/Plugin.h"
#include "dovrel/core/plugin/PluginError.h"
#include "dovrel/core/plugin/PluginInformation.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace dov {

class PluginContext;

// The registry of every plug-in of the process. Factories register themselves while their library
// is being loaded; the lister then creates plug-ins by name. Plug-ins are listed in the order they
// were registered.
class PluginLister {
public:
  static PluginLister *instance();

  // Called from the constructor of a static factory object. The lister creates one object with a
  // null context to learn its name and information and keeps it to answer type queries. A
  // registration it cannot accept (a name already taken, an empty name, no object) is recorded in
  // `registrationErrors` and otherwise ignored.
  static void registerPlugin(FactoryInterface *factory);

  // A new plug-in of that name owned by the caller, or null when there is none or it is not a T.
  template <class T> T *getPluginObject(const std::string &name, PluginContext *context) const {
    static_assert(std::is_base_of_v<Plugin, T>, "plug-ins derive from dov::Plugin");
    Plugin *created = createPlugin(name, context);
    if (T *typed = dynamic_cast<T *>(created))
      return typed;
    delete created;
    return nullptr;
  }
  Plugin *createPlugin(const std::string &name, PluginContext *context) const;

  // Names of the plug-ins whose objects are T.
  template <class T> std::vector<std::string> availablePlugins() const {
    static_assert(std::is_base_of_v<Plugin, T>, "plug-ins derive from dov::Plugin");
    return namesWhere([](const Plugin &sample) { return dynamic_cast<const T *>(&sample); });
  }
  std::vector<std::string> availablePlugins() const;
  std::vector<std::string> availablePlugins(const std::string &category) const;

  bool pluginExists(const std::string &name) const;
  std::optional<PluginInformation> pluginInformation(const std::string &name) const;
  std::vector<PluginError> registrationErrors() const;

private:
  friend class PluginLibraryLoader;

  struct Entry {
    FactoryInterface *factory = nullptr;
    std::unique_ptr<Plugin> sample;
    PluginInformation information;
  };

  PluginLister() = default;
  void add(FactoryInterface *factory);
  void refuse(const std::string &reason);
  template <class Predicate> std::vector<std::string> namesWhere(Predicate keep) const {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    std::vector<std::string> names;
    for (const std::string &name : order)
      if (keep(*plugins.at(name).sample))
        names.push_back(name);
    return names;
  }

  // For the library loader: what a library registered and which registrations failed while it was
  // being loaded.
  std::size_t registeredCount() const;
  std::size_t errorCount() const;
  std::vector<PluginInformation> registeredSince(std::size_t count) const;
  std::vector<PluginError> errorsSince(std::size_t count) const;
  void setLoadingLibrary(const std::string &file);

  // Recursive: a plug-in may ask the lister for another plug-in while it is being registered.
  mutable std::recursive_mutex mutex;
  std::map<std::string, Entry> plugins;
  std::vector<std::string> order;
  std::vector<PluginError> errors;
  std::string loadingLibrary;
};

} // namespace dov

// Defines ClassNameFactory, which creates ClassName objects with their context, and its static
// instance ClassNameFactoryInitializer, which registers the plug-in when the library is loaded.
// Use once per plug-in in its source file, followed by a semicolon, inside the class's namespace.
#define DOV_PLUGIN(CLASS)                                                                          \
  class CLASS##Factory : public dov::FactoryInterface {                                            \
  public:                                                                                          \
    CLASS##Factory() { dov::PluginLister::registerPlugin(this); }                                  \
    dov::Plugin *createPluginObject(dov::PluginContext *context) override {                        \
      return new CLASS(context);                                                                   \
    }                                                                                              \
  };                                                                                               \
  static CLASS##Factory CLASS##FactoryInitializer

#endif
