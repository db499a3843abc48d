/*
 * Defines the virtual destructor out of line, giving the abstract interface one home.
 */
#include "dovrel/core/PluginProgress.h"

namespace dov {

PluginProgress::~PluginProgress() = default;

} // namespace dov
