#ifndef DOVREL_CORE_PLUGIN_FACTORYINTERFACE_H
#define DOVREL_CORE_PLUGIN_FACTORYINTERFACE_H

namespace dov {

class Plugin;
class PluginContext;

// Creates the objects of one plug-in. A plug-in library holds one static factory per plug-in,
// whose constructor hands it to PluginLister::registerPlugin; the factory must outlive the
// program's use of the lister, which a static object of a library that stays loaded does.
class FactoryInterface {
public:
  FactoryInterface() = default;
  FactoryInterface(const FactoryInterface &) = delete;
  FactoryInterface &operator=(const FactoryInterface &) = delete;
  virtual ~FactoryInterface();

  // A new object owned by the caller; `context` may be null.
  virtual Plugin *createPluginObject(PluginContext *context) = 0;
};

} // namespace dov

#endif
