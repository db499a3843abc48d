/*
 * Keeps the process-wide plug-in table and creates plug-ins from it. A registering factory is
 * asked for a sample object, whose information is stored under its name; anything unacceptable
 * becomes an error entry instead. The map serves lookups by name, while a separate list of names
 * keeps registration order. One recursive mutex guards all of this state, including the name of
 * the library being loaded, which is stamped on entries and errors.
 */
#include "dovrel/core/plugin/PluginLister.h"

#include <exception>

namespace dov {

namespace {

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
// returned.
std::string fileNameOf(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

PluginLister *PluginLister::instance() {
  // Never destroyed: plug-in objects kept here belong to libraries whose static objects may be
  // gone at exit.
  static PluginLister *const lister = new PluginLister;
  return lister;
}

void PluginLister::registerPlugin(FactoryInterface *factory) { instance()->add(factory); }

// Nothing is stored until every check has passed; on an early return the local entry destroys its
// sample.
void PluginLister::add(FactoryInterface *factory) {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  if (!factory) {
    refuse("a null factory was registered");
    return;
  }
  // The plug-in's code runs inside a library's static initialisation, where an escaping
  // exception would end the program.
  Entry entry;
  entry.factory = factory;
  try {
    entry.sample.reset(factory->createPluginObject(nullptr));
    if (!entry.sample) {
      refuse("a plug-in factory created no object");
      return;
    }
    // The information calls are plug-in code as well, so they stay inside the try block.
    const Plugin &sample = *entry.sample;
    entry.information = {sample.name(),    sample.category(),      sample.author(),
                         sample.date(),    sample.info(),          sample.release(),
                         sample.dovrelRelease(), sample.group(),   sample.icon(),
                         loadingLibrary};
  } catch (const std::exception &e) {
    refuse(std::string("a plug-in failed while it was registered: ") + e.what());
    return;
  } catch (...) {
    refuse("a plug-in failed while it was registered");
    return;
  }
  const std::string name = entry.information.name;
  if (name.empty()) {
    refuse("a plug-in has an empty name");
    return;
  }
  // The first registration of a name wins. The check comes after the sample is created, since only
  // the object knows its name, and its constructor may itself have registered something.
  const auto taken = plugins.find(name);
  if (taken != plugins.end()) {
    const std::string &owner = taken->second.information.library;
    refuse("the plug-in name \"" + name + "\" is already taken" +
           (owner.empty() ? std::string(" by the program") : " by " + fileNameOf(owner)) +
           "; this one is ignored");
    return;
  }
  // Both containers gain the name together and nothing is removed, so looking up a listed name
  // with at() finds its entry.
  order.push_back(name);
  plugins.emplace(name, std::move(entry));
}

// Callers already hold the mutex.
void PluginLister::refuse(const std::string &reason) { errors.push_back({loadingLibrary, reason}); }

// The lock stays held while the plug-in's constructor runs, so other threads wait for it; the
// constructor itself may call the lister again. An exception it throws reaches the caller.
Plugin *PluginLister::createPlugin(const std::string &name, PluginContext *context) const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  const auto found = plugins.find(name);
  return found == plugins.end() ? nullptr : found->second.factory->createPluginObject(context);
}

std::vector<std::string> PluginLister::availablePlugins() const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  return order;
}

std::vector<std::string> PluginLister::availablePlugins(const std::string &category) const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  std::vector<std::string> names;
  for (const std::string &name : order)
    if (plugins.at(name).information.category == category)
      names.push_back(name);
  return names;
}

bool PluginLister::pluginExists(const std::string &name) const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  return plugins.count(name) != 0;
}

std::optional<PluginInformation> PluginLister::pluginInformation(const std::string &name) const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  const auto found = plugins.find(name);
  if (found == plugins.end())
    return std::nullopt;
  return found->second.information;
}

std::vector<PluginError> PluginLister::registrationErrors() const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  return errors;
}

std::size_t PluginLister::registeredCount() const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  return order.size();
}

std::size_t PluginLister::errorCount() const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  return errors.size();
}

// Names are only ever appended, so an earlier count is also the index of the first later one: with
// a count of 3 and five names, entries 3 and 4 are returned.
std::vector<PluginInformation> PluginLister::registeredSince(std::size_t count) const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  std::vector<PluginInformation> added;
  for (std::size_t i = count; i < order.size(); ++i)
    added.push_back(plugins.at(order[i]).information);
  return added;
}

// The count must come from an earlier errorCount(), as one beyond the size would give an invalid
// range.
std::vector<PluginError> PluginLister::errorsSince(std::size_t count) const {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  return std::vector<PluginError>(errors.begin() + static_cast<std::ptrdiff_t>(count),
                                  errors.end());
}

// The value applies to every registration and refusal, from whichever thread, until the next call.
void PluginLister::setLoadingLibrary(const std::string &file) {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  loadingLibrary = file;
}

} // namespace dov
