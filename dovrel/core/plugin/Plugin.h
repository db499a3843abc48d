#ifndef DOVREL_CORE_PLUGIN_PLUGIN_H
#define DOVREL_CORE_PLUGIN_PLUGIN_H

#include <string>

namespace dov {

// What every plug-in tells about itself. The framework creates one object of each registered
// plug-in with a null context to read this information, so constructors must accept a null
// context and do no real work before they are put to use.
class Plugin {
public:
  Plugin() = default;
  Plugin(const Plugin &) = delete;
  Plugin &operator=(const Plugin &) = delete;
  virtual ~Plugin();

  // The kind of plug-in ("View", "Interactor"...), given by the base class of each kind.
  virtual std::string category() const = 0;
  // A resource path of the plug-in's icon; empty for none.
  virtual std::string icon() const;

  // The unique name under which the plug-in is created.
  virtual std::string name() const = 0;
  virtual std::string author() const = 0;
  virtual std::string date() const = 0;
  virtual std::string info() const = 0;
  virtual std::string release() const = 0;
  // The framework release the plug-in was built for.
  virtual std::string dovrelRelease() const = 0;
  // Where the plug-in is shown among those of its category.
  virtual std::string group() const = 0;
};

} // namespace dov

#ifndef DOVREL_RELEASE
#error "DOVREL_RELEASE comes with the dovrel_core target"
#endif

// Defines the information operations inside a public section of a plug-in class; the framework
// release is the one the plug-in is compiled against.
#define DOV_PLUGIN_INFORMATION(NAME, AUTHOR, DATE, INFO, RELEASE, GROUP)                          \
  std::string name() const override { return NAME; }                                            \
  std::string author() const override { return AUTHOR; }                                        \
  std::string date() const override { return DATE; }                                            \
  std::string info() const override { return INFO; }                                            \
  std::string release() const override { return RELEASE; }                                      \
  std::string dovrelRelease() const override { return DOVREL_RELEASE; }                         \
  std::string group() const override { return GROUP; }

#endif
