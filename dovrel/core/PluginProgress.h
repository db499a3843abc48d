#ifndef DOVREL_CORE_PLUGINPROGRESS_H
#define DOVREL_CORE_PLUGINPROGRESS_H

#include <string>

namespace dov {

// How long work reports its progress and learns that the user wants it to stop.
class PluginProgress {
public:
  enum class State { Continue, Cancel, Stop };

  virtual ~PluginProgress();

  // Reports `step` of `maxStep`; the answer says whether to go on.
  virtual State progress(int step, int maxStep) = 0;
  virtual void setComment(const std::string &comment) = 0;
  virtual State state() const = 0;
  virtual void cancel() = 0;
};

} // namespace dov

#endif
