#ifndef DOVREL_CORE_PLUGIN_PLUGINCONTEXT_H
#define DOVREL_CORE_PLUGIN_PLUGINCONTEXT_H

namespace dov {

// Base of what a plug-in is created with. Each kind of plug-in derives the context it needs (a
// graph, a state record...); a plug-in casts the context to that type and must accept null.
class PluginContext {
public:
  PluginContext() = default;
  PluginContext(const PluginContext &) = default;
  PluginContext &operator=(const PluginContext &) = default;
  virtual ~PluginContext();
};

} // namespace dov

#endif
