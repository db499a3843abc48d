/*
 * Holds the out-of-line destructor and the empty default hooks, so subclasses override just what
 * they need.
 */
#include "dovrel/core/plugin/PluginLoader.h"

namespace dov {

PluginLoader::~PluginLoader() = default;

void PluginLoader::loading(const std::string &) {}

void PluginLoader::loaded(const PluginInformation &) {}

void PluginLoader::aborted(const std::string &, const std::string &) {}

} // namespace dov
